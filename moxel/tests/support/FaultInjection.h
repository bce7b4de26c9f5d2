#pragma once
// Faults for the tests of the file writers: a target that cannot be written (a read-only file,
// a directory in its place) and a full disk (a file size limit for a child process), with a
// snapshot of a whole directory to compare before and after.

#include "datafiles/MessageSink.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace moxel::test {

enum class Fault { ReadOnlyFile, DirectoryInTheWay, DiskFull };

inline const char* FaultName(Fault fault) {
    switch (fault) {
    case Fault::ReadOnlyFile:
        return "ReadOnlyFile";
    case Fault::DirectoryInTheWay:
        return "DirectoryInTheWay";
    case Fault::DiskFull:
        return "DiskFull";
    }
    return "";
}

inline void PrintTo(Fault fault, std::ostream* out) {
    *out << FaultName(fault);
}

inline const Fault kAllFaults[] = {Fault::ReadOnlyFile, Fault::DirectoryInTheWay, Fault::DiskFull};

inline std::string FaultTestName(const ::testing::TestParamInfo<Fault>& info) {
    return FaultName(info.param);
}

// Every entry under `directory` by its relative path: a file with its bytes, a directory as
// its path with a trailing "/" and no bytes.
using DirectorySnapshot = std::map<std::string, std::string>;

inline DirectorySnapshot Snapshot(const std::string& directory) {
    DirectorySnapshot snapshot;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        const std::string name = std::filesystem::relative(entry.path(), directory).string();
        if (entry.is_directory()) {
            snapshot[name + "/"] = "";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        snapshot[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return snapshot;
}

// Empties `directory` and writes the snapshot back into it.
// The entries that differ between two snapshots (in one, not the other, or other bytes).
inline std::vector<std::string> Differences(const DirectorySnapshot& a,
                                            const DirectorySnapshot& b) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes)
            names.push_back(name);
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            names.push_back(name);
    return names;
}

inline void Restore(const std::string& directory, const DirectorySnapshot& snapshot) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        std::filesystem::remove_all(entry.path(), ignored);
    for (const auto& [name, bytes] : snapshot) {
        const std::filesystem::path path = std::filesystem::path(directory) / name;
        if (!name.empty() && name.back() == '/') {
            std::filesystem::create_directories(path);
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
}

// True when permission bits do not keep this process from writing (as for root), so that a
// read-only file proves nothing.
inline bool PermissionsAreIgnored() {
    const ScratchDirectory scratch("moxel-permission");
    const std::string probe = scratch.Path("probe");
    if (!scratch.WriteFile("probe", ""))
        return false;
    ::chmod(probe.c_str(), 0444);
    const int fd = ::open(probe.c_str(), O_WRONLY);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// For the SetUp of a test over the faults.
#define MOXEL_SKIP_UNLESS_FAULT_CAN_BE_MADE(fault)                                                 \
    if ((fault) == ::moxel::test::Fault::ReadOnlyFile && ::moxel::test::PermissionsAreIgnored())   \
    GTEST_SKIP() << "permission bits are ignored here (running as root?): a read-only file "       \
                    "does not stop a write; the other faults still run"

// Makes `path` unwritable the fault's way: an existing file (or a new one holding "old")
// loses its write bits, or a directory takes the file's place. A full disk needs nothing here.
inline void Arrange(Fault fault, const std::string& path) {
    if (fault == Fault::ReadOnlyFile) {
        if (!std::filesystem::exists(path))
            std::ofstream(path, std::ios::binary) << "old";
        std::filesystem::permissions(path, std::filesystem::perms(0444));
    } else if (fault == Fault::DirectoryInTheWay) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
}

// Gives the write bits back, so that the directory can be compared, restored and removed.
inline void Unarrange(Fault fault, const std::string& path) {
    std::error_code ignored;
    if (fault == Fault::ReadOnlyFile)
        std::filesystem::permissions(path, std::filesystem::perms(0644), ignored);
}

struct WriteOutcome {
    bool succeeded = false;
    std::vector<std::string> messages;
    bool childFailed = false; // the child did not come back with an answer
};

// Runs `write` with a message recorder.
inline WriteOutcome RunWrite(const std::function<bool()>& write) {
    MessageRecorder recorder;
    WriteOutcome outcome;
    outcome.succeeded = write();
    outcome.messages = recorder.Texts();
    return outcome;
}

// Runs `write` in a child process whose files can grow to `fileSizeLimit` bytes only: writes
// past it fail as on a full disk, and the limit never touches the test runner. The result
// and the messages come back through a pipe.
inline WriteOutcome RunWriteOnFullDisk(const std::function<bool()>& write, rlim_t fileSizeLimit) {
    WriteOutcome outcome;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        outcome.childFailed = true;
        return outcome;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const WriteOutcome result = RunWrite(write);
        std::string answer = result.succeeded ? "1" : "0";
        for (const std::string& text : result.messages)
            answer += text + '\0';
        std::size_t done = 0;
        while (done < answer.size()) {
            const ssize_t n = ::write(pipeEnds[1], answer.data() + done, answer.size() - done);
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string answer;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || answer.empty()) {
        outcome.childFailed = true;
        return outcome;
    }
    outcome.succeeded = answer[0] == '1';
    std::size_t start = 1;
    for (std::size_t end; (end = answer.find('\0', start)) != std::string::npos; start = end + 1)
        outcome.messages.push_back(answer.substr(start, end - start));
    return outcome;
}

// `write` under the fault (arranged before): on a full disk with the given limit.
inline WriteOutcome RunWrite(Fault fault, const std::function<bool()>& write,
                             rlim_t fileSizeLimit) {
    return fault == Fault::DiskFull ? RunWriteOnFullDisk(write, fileSizeLimit) : RunWrite(write);
}

} // namespace moxel::test
