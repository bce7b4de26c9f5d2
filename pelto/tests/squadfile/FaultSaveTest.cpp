// Saving a squad file where the file cannot be written (read-only, or a directory in its
// place) or the disk is full (a file size limit for a child process): the failure is
// reported and the directory is left exactly as it was.
#include "TestFiles.h"

#include "squadfile/MessageReporter.h"
#include "squadfile/SquadFileModel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>

namespace pelto {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The first two faults stop the file from being opened for writing; the third lets the write begin
// and then come up short. The model reports these two situations with different messages.
enum class Fault { ReadOnlyFile, DirectoryInTheWay, DiskFull };

// Every entry of the directory with its bytes (a directory with a trailing "/").
std::map<std::string, std::string> Snapshot(const std::filesystem::path& directory) {
    // The map sorts by name, so two snapshots compare equal whatever order the directory iterator
    // gives. Permissions are not recorded.
    std::map<std::string, std::string> entries;
    for (const auto& e : std::filesystem::recursive_directory_iterator(directory)) {
        const std::string name = std::filesystem::relative(e.path(), directory).string();
        entries[e.is_directory() ? name + "/" : name] =
            e.is_directory() ? "" : ReadBytes(e.path().string());
    }
    return entries;
}

// Finds out by trying: a file with mode 0444 that still opens for writing means the mode bits do
// not bind this process, as for root.
bool PermissionsAreIgnored() {
    TempDir dir;
    const std::string probe = dir.File("probe");
    WriteBytes(probe, "x");
    std::filesystem::permissions(probe, std::filesystem::perms(0444));
    const int fd = ::open(probe.c_str(), O_WRONLY);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// Saves twenty squads to `path`; under DiskFull in a child whose files may not grow past 100
// bytes. Gives whether the save succeeded and the messages.
std::pair<bool, std::vector<std::string>> Save(const std::string& path, bool diskFull) {
    // One lambda serves both paths, so the child runs the same save as the test process.
    auto save = [&path] {
        MessageRecorder messages;
        SquadFileModel model(messages);
        for (int i = 0; i < 20; ++i)
            model.AddSquad(1, {"Line Troopers", "Balanced", "Default", "Default", "None"});
        const bool written = model.WriteFile(path);
        return std::make_pair(written, messages.messages);
    };
    // A file size limit holds for a whole process and would hit later tests too, so only DiskFull
    // needs a child.
    if (!diskFull)
        return save();
    // The child works on its own copy of memory, so its result has to come back through a pipe.
    int ends[2];
    // Trouble with the setup is returned as a successful save, which the test does not expect, so
    // it fails and shows this text.
    if (::pipe(ends) != 0)
        return {true, {"no pipe"}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error the
        // model can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Twenty records take 20 * 46 bytes plus 19 empty lines of 2, or 958 bytes, well over 100.
        // The limit does not apply to the pipe.
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto [written, messages] = save();
        // The answer is one digit followed by the messages, each ended by a newline, such as
        // "0ERROR: Failed to write file." and its newline.
        std::string answer = written ? "1" : "0";
        for (const std::string& m : messages)
            answer += m + '\n';
        // _exit() skips exit handlers and the flushing of stdio buffers copied from the parent, so
        // no test output appears twice.
        const bool sent = ::write(ends[1], answer.data(), answer.size()) == ssize_t(answer.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(ends[1]);
    std::string answer;
    char buffer[1024];
    // The parent has closed its own write end, so read() gives 0 once the child is gone; otherwise
    // this loop would never end. Reading comes before waitpid() so that a child blocked on a full
    // pipe could not hang both.
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, std::size_t(n));
    ::close(ends[0]);
    int status = 0;
    // A failed fork also ends here: with no writer left, the loop above stops at once.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || answer.empty())
        return {true, {"the child did not answer"}};
    std::vector<std::string> messages;
    // Starts at 1 to skip the digit, then cuts at each newline.
    for (std::size_t start = 1, end; (end = answer.find('\n', start)) != std::string::npos;
         start = end + 1)
        messages.push_back(answer.substr(start, end - start));
    return {answer[0] == '1', messages};
}

class FaultSave : public testing::TestWithParam<Fault> {};

TEST_P(FaultSave, ReportsAndLeavesTheDirectoryAsItWas) {
    const Fault fault = GetParam();
    if (fault == Fault::ReadOnlyFile && PermissionsAreIgnored())
        GTEST_SKIP() << "permission bits are ignored here (running as root?): a read-only "
                        "file does not stop a write; the other faults still run";
    TempDir dir;
    const std::string path = dir.File("mission.sqd");
    WriteBytes(path, "SQUAD\r\nLINETROOP_B\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n-1");
    WriteBytes(dir.File("other.sqd"), "other");
    if (fault == Fault::ReadOnlyFile)
        std::filesystem::permissions(path, std::filesystem::perms(0444));
    // The path keeps its name but becomes a directory, which cannot be opened as a file for
    // writing.
    if (fault == Fault::DirectoryInTheWay) {
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
    }
    // Taken after the fault is set up, so only changes made by the save can differ.
    const auto before = Snapshot(dir.path);

    const auto [written, messages] = Save(path, fault == Fault::DiskFull);
    EXPECT_FALSE(written);
    EXPECT_EQ(messages,
              std::vector<std::string>{fault == Fault::DiskFull ? "ERROR: Failed to write file."
                                                                : "ERROR: Cannot write file."});
    // Gives back the write bit that the read-only case took away. Snapshot ignores permissions, so
    // the comparison is not affected.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(Snapshot(dir.path), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultSave,
                         testing::Values(Fault::ReadOnlyFile, Fault::DirectoryInTheWay,
                                         Fault::DiskFull),
                         [](const testing::TestParamInfo<Fault>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the fault is spelled out.
                             return info.param == Fault::ReadOnlyFile        ? "ReadOnlyFile"
                                    : info.param == Fault::DirectoryInTheWay ? "DirectoryInTheWay"
                                                                             : "DiskFull";
                         });

} // namespace
} // namespace pelto
