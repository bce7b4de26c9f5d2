#pragma once
// What the look-ups remember of a directory (its names, for matching letter case) or of an
// archive (its directory blocks) holds only while that directory or archive is as it was when
// they read it: the same file, size and times. A change in the same tick of the file system's
// clock as an earlier one leaves the times as they were, so what is read soon after a change
// is not remembered at all: only a directory or an archive that has settled is.

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

namespace moxel {

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
};

bool operator==(const FileStamp& a, const FileStamp& b);

FileStamp StampOf(const struct stat& st);

// Seconds a directory or an archive must have been left unchanged before what is read of it
// is remembered: above the coarsest timestamps of the file systems game data may lie on
// (FAT keeps two seconds). Tests set 0 to exercise what is remembered.
double FileSettleSeconds();
void SetFileSettleSeconds(double seconds);

// True when the stamped thing last changed at least FileSettleSeconds() before `readStart`,
// the time taken just before it was read (CurrentTime()).
bool IsSettled(const FileStamp& stamp, const timespec& readStart);
timespec CurrentTime();

} // namespace moxel
