#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace lumora::app::test {

namespace fs = std::filesystem;

// The executable these tests drive from outside: named by CTest, or beside the tests folder.
inline std::string LumoraBin() {
    if (const char* bin = std::getenv("LUMORA_BIN")) return bin;
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin/lumora").string();
}

struct Result {
    int code = -1;
    std::string out;
};

// Runs `lumora ARGS` through the shell; stderr joins stdout.
inline Result Lumora(const std::string& args) {
    const std::string cmd = "'" + LumoraBin() + "' " + args + " 2>&1";
    Result r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string Quote(const fs::path& p) {
    return "'" + p.string() + "'";
}

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A fresh folder under the system temp folder, removed with the fixture.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        m_path = fs::temp_directory_path() /
                 ("lumora-app-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }
    fs::path operator/(const std::string& rel) const { return m_path / rel; }

private:
    fs::path m_path;
};

// A lumora process in the background (serve, dev), its output in a file; stopped with SIGTERM.
class Background {
public:
    Background(const std::string& args, const fs::path& log) : m_log(log) {
        m_pid = ::fork();
        if (m_pid == 0) {
            ::setpgid(0, 0);
            const std::string cmd =
                "exec '" + LumoraBin() + "' " + args + " > '" + log.string() + "' 2>&1";
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Background() { Stop(); }
    int Stop() {
        if (m_pid <= 0) return m_status;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_status;
    }
    std::string output() const { return ReadAll(m_log); }

    // Waits (on the process's own output, not a clock) until a line holding `what` is written;
    // false when the process ended first or after a generous bound.
    bool WaitFor(const std::string& what, size_t occurrences = 1) {
        for (int i = 0; i < 3000; ++i) {
            if (Count(output(), what) >= occurrences) return true;
            int status = 0;
            if (m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return Count(output(), what) >= occurrences;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    pid_t m_pid = -1;
    int m_status = -1;
    fs::path m_log;
};

}  // namespace lumora::app::test
