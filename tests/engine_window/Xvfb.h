/*
 * Runs an X server as a child process for as long as the object lives. The constructor blocks
 * until the server reports its display number through a pipe, then leaves either display filled or
 * display empty with the reason in problem, so callers test display before using it.
 */
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace lumora::engine::test {

// A private X server for the test, started with -displayfd so that its display number arrives
// once it accepts clients.
class Xvfb {
public:
    Xvfb() {
        std::string bin;
        for (const char* dir : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
            if (std::filesystem::exists(dir)) bin = dir;
        if (bin.empty()) {
            problem = "Xvfb is not installed (scripts/setup installs it)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            problem = "no pipe";
            return;
        }
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args{bin,          "-displayfd", fd,    "-screen", "0",
                                      "320x240x24", "-nolisten",  "tcp", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, bin.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            problem = "Xvfb does not start";
            // Zero makes the read below be skipped and leaves the destructor nothing to stop.
            m_pid = 0;
        }
        // With the parent's write end closed, a server that exits without writing ends the read
        // with 0 bytes instead of blocking it.
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = m_pid ? read(fds[0], buf, sizeof buf - 1) : 0;
        close(fds[0]);
        if (n <= 0) {
            if (problem.empty()) problem = "Xvfb started but gave no display";
            return;
        }
        // The number arrives with a newline: "3\n" gives n = 2, one byte is cut, and display
        // becomes ":3".
        display = ":" + std::string(buf, static_cast<size_t>(n - (buf[n - 1] == '\n')));
    }
    ~Xvfb() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            // Collects the ended child, so no zombie process is left behind.
            waitpid(m_pid, nullptr, 0);
        }
    }
    std::string display, problem;

private:
    pid_t m_pid = 0;
};

}  // namespace lumora::engine::test
