/*
 * Turns stat results into comparable stamps and judges by their times whether what was read may be
 * remembered; a look-up keeps the stamp with its data and compares it with a fresh one next time.
 */
#include "datafiles/FileStamp.h"

#include <algorithm>
#include <cstdint>

namespace moxel {

namespace {

double settleSeconds = 3.0;

std::int64_t Nanoseconds(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool operator==(const FileStamp& a, const FileStamp& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           SameTime(a.modified, b.modified) && SameTime(a.changed, b.changed);
}

FileStamp StampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return stamp;
}

double FileSettleSeconds() {
    return settleSeconds;
}

void SetFileSettleSeconds(double seconds) {
    settleSeconds = seconds;
}

bool IsSettled(const FileStamp& stamp, const timespec& readStart) {
    // The later of the two times counts, as a program can set the modification time back while the
    // change time moves on.
    const std::int64_t latest = std::max(Nanoseconds(stamp.modified), Nanoseconds(stamp.changed));
    // The comparison is strict: with 3 seconds, a change at 100 s is settled for a read starting
    // at 103.5 s, not at 103 s.
    return latest + std::int64_t(settleSeconds * 1e9) < Nanoseconds(readStart);
}

timespec CurrentTime() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

} // namespace moxel
