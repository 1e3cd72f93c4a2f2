#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppFixture.h"

extern char** environ;

using namespace lumora::app::test;

namespace {

// A private X server, started with -displayfd so that its display number arrives once it
// accepts clients.
class Xvfb {
public:
    Xvfb() {
        const std::string bin = "/usr/bin/Xvfb";
        if (!fs::exists(bin)) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{bin,          "-displayfd", fd,    "-screen", "0",
                                      "320x240x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, bin.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            m_pid = 0;
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = m_pid ? read(fds[0], buf, sizeof buf - 1) : 0;
        close(fds[0]);
        if (n > 0) display = ":" + std::string(buf, static_cast<size_t>(n - (buf[n - 1] == '\n')));
    }
    ~Xvfb() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    std::string display;

private:
    pid_t m_pid = 0;
};

}  // namespace

// The window closes before the engine it draws for: a windowed run ends with its own status,
// and its screenshot is written.
TEST(WindowRun, AWindowedRunEndsCleanlyAndLeavesItsPicture) {
    Xvfb x;
    if (x.display.empty()) GTEST_SKIP() << "no X server for the window test";
    TempDir dir;
    const fs::path shot = dir / "shot.png";
    // Leak checks off for this child only: the X and GL client libraries SDL loads keep
    // allocations past exit that LeakSanitizer cannot attribute (see the window test).
    const std::string env =
        "DISPLAY=" + x.display + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 ";
    const std::string cmd = env + "'" + LumoraBin() +
                            "' run --project '' --frames 3 --audio none --window 160x120 "
                            "--screenshot " +
                            Quote(shot) + " --at-frame 2 --data " + Quote(dir / "data") + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_TRUE(fs::exists(shot)) << out;
}

// A script's Application.Quit ends a windowed run as closing the window does: after the frame
// it was asked in, with the script's exit status.
TEST(WindowRun, ApplicationQuitEndsAWindowedRunWithItsStatus) {
    Xvfb x;
    if (x.display.empty()) GTEST_SKIP() << "no X server for the window test";
    TempDir dir;
    WriteAll(dir / "quit.lua", R"(
        StartCoroutine(function()
            for i = 1, 3 do Yield(nil) end
            print("quitting in frame " .. Time.frameCount)
            Application.Quit(7)
            print("asked")
        end)
    )");
    const std::string env =
        "DISPLAY=" + x.display + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 ";
    const std::string cmd = env + "'" + LumoraBin() + "' lua " + Quote(dir / "quit.lua") +
                            " --frames 600 --audio none --window 160x120 --data " +
                            Quote(dir / "data") + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = ::pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << out;
    EXPECT_EQ(WEXITSTATUS(status), 7) << out;
    EXPECT_NE(out.find("quitting in frame"), std::string::npos) << out;
    EXPECT_NE(out.find("asked"), std::string::npos) << out;  // the frame runs to its end
}
