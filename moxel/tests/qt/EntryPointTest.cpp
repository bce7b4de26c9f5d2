// The editor program itself, started as a child process the way a desktop starts it.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace moxel {
namespace {

// The signals the process ignores, from its status in /proc; nothing once it is gone.
std::optional<unsigned long long> IgnoredSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigIgn:", 0) == 0)
            return std::stoull(line.substr(7), nullptr, 16);
    return std::nullopt;
}

// Under a file size limit the first write past it raises SIGXFSZ, whose default ends the
// program at once with all unsaved work; the editor ignores it so that the write fails and
// the save shows its message. Started with the signal at its default and a limit set, the
// program must come to ignore it by itself.
TEST(EntryPointTest, EditorIgnoresTheFileSizeLimitSignal) {
    test::TempDir game; // no archives: the editor starts with its About box
    std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen", "HOME=" + game.Path(),
                                            "XDG_CONFIG_HOME=" + game.Path(),
                                            "XDG_RUNTIME_DIR=" + game.Path()};
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = MOXEL_EDITOR_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    const std::string directory = game.Path();

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (::chdir(directory.c_str()) == 0)
            ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    const unsigned long long xfsz = 1ull << (SIGXFSZ - 1);
    bool ignored = false;
    for (int i = 0; i < 1000 && !ignored; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            FAIL() << "the editor ended with status " << status;
        const auto mask = IgnoredSignals(pid);
        ignored = mask && (*mask & xfsz) != 0;
        if (!ignored)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_TRUE(ignored);
}

} // namespace
} // namespace moxel
