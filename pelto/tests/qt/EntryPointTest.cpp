// The program as started: its own main, in a child process with its windows worked by the
// driver linked into it (tests/entry), under conditions that only a real start sets up.
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

namespace pelto {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

struct ChildRun {
    bool exited = false; // ended normally rather than by a signal
    int status = -1;     // the exit status, or the signal that ended it
    std::string output;
};

// Runs the driven program, which saves forty squads into `file`; its files may not grow past
// `fileSizeLimit` bytes.
ChildRun RunDrivenPelto(const std::string& file, rlim_t fileSizeLimit) {
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        // The default action, whatever this process inherited: the program must ignore the
        // signal itself.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::alarm(60); // a run that waits for something that never comes ends instead
        ::execl(PELTO_DRIVEN, PELTO_DRIVEN, file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    ChildRun run;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return run;
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return run;
}

TEST(EntryPoint, SaveUnderAFileSizeLimitReportsItsFailureAndTheProgramGoesOn) {
    TempDir dir;
    const std::string file = dir.File("squads.sqd");
    WriteBytes(file, "old squads");

    const ChildRun run = RunDrivenPelto(file, 1000);
    EXPECT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "message: squads.sqd already exists.\nDo you want to replace it?\n"
                          "message: ERROR: Failed to write file.\n"
                          "caption: Pelto: " +
                              file + "\n");
    // The old file is untouched and no temporary file is left beside it.
    EXPECT_EQ(ReadBytes(file), "old squads");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(EntryPoint, SaveWithoutALimitWrites) {
    TempDir dir;
    const std::string file = dir.File("squads.sqd");
    const ChildRun run = RunDrivenPelto(file, RLIM_INFINITY);
    EXPECT_TRUE(run.exited && run.status == 0) << run.status;
    EXPECT_EQ(run.output, "caption: Pelto: " + file + "\n");
    std::string squads;
    for (int i = 0; i < 40; ++i)
        squads += (i ? "\r\n" : "") +
                  std::string("SQUAD\r\nLINETROOP_B\r\nDUMMYWEAP\r\nDUMMYEQU1\r\n-1\r\n");
    EXPECT_EQ(ReadBytes(file), squads);
}

} // namespace
} // namespace pelto
