// 1,000 sequential GETs of 4 KB files from a loopback server over reused connections: the web
// request manager against the curl tool fetching the same URL list in one process, in this run.
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/web/WebRequestManager.h"
#include "support/Bench.h"

extern char** environ;

using namespace lumora::engine;
using Clock = std::chrono::steady_clock;

namespace {
constexpr int kFiles = 1000;
constexpr size_t kSize = 4096;
constexpr int kRounds = 5;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Wall time of one curl process fetching every URL of the config file, or -1.
double RunCurl(const std::string& config) {
    // The spawn call takes pointers to non-const char, so the arguments are writable arrays and a
    // copy of the path rather than literals.
    char prog[] = "curl";
    char quiet[] = "-sS";
    // Turns an HTTP error status into a non-zero exit code, which ends up as -1 below.
    char fail[] = "--fail";
    char k[] = "-K";
    std::string cfg = config;
    char* argv[] = {prog, quiet, fail, k, cfg.data(), nullptr};
    // The time includes starting the process and waiting for its exit.
    auto t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    auto t1 = Clock::now();
    // An exit code other than 0 or death by a signal both give -1.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Seconds(t0, t1) : -1;
}

// Wall time of the same list through the manager, one request at a time, or -1.
double RunManager(const std::vector<std::string>& urls) {
    // Built before the clock starts, and new for each call as the curl process is.
    WebRequestManager web;
    auto t0 = Clock::now();
    for (auto& u : urls) {
        auto r = web.Get(u);
        // The next GET is issued only once this one is done, which keeps the list sequential. A
        // wait that times out just goes round again.
        while (!r->isDone()) {
            web.WaitForCompletion(std::chrono::seconds(5));
            web.DrainCompletions();
        }
        // A short or failed response voids the whole pass, so it can't pass for a fast one.
        if (!r->error().empty() || r->bytes().size() != kSize) {
            std::fprintf(stderr, "%s: %s\n", u.c_str(), r->error().c_str());
            return -1;
        }
    }
    return Seconds(t0, Clock::now());
}
}  // namespace

int main() {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("lumora-web-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(dir + "/files");
    std::string block(kSize, 'x');
    for (int i = 0; i < kFiles; ++i) {
        // Only the first eight bytes differ between files: i = 0 starts "abcdefgh", i = 27 starts
        // "bcdefghi". The pattern repeats every 26 files.
        for (size_t j = 0; j < 8; ++j) block[j] = static_cast<char>('a' + (i + j) % 26);
        std::ofstream(dir + "/files/f" + std::to_string(i) + ".bin", std::ios::binary) << block;
    }

    httplib::Server svr;
    svr.set_tcp_nodelay(true);
    // Far above the 1,000 requests of one pass, so the server does not close a connection for
    // reaching its request limit.
    svr.set_keep_alive_max_count(100000);
    svr.set_mount_point("/files", dir + "/files");
    int port = svr.bind_to_any_port("127.0.0.1");
    // Listening blocks, hence the thread. The port is bound before it starts, so the URLs can be
    // built from it.
    std::thread server([&] { svr.listen_after_bind(); });
    while (!svr.is_running()) std::this_thread::yield();

    std::vector<std::string> urls;
    std::string config = dir + "/urls.cfg";
    {
        // The inner scope closes the file, so curl later reads it complete.
        std::ofstream cfg(config);
        for (int i = 0; i < kFiles; ++i) {
            urls.push_back("http://127.0.0.1:" + std::to_string(port) + "/files/f" +
                           std::to_string(i) + ".bin");
            cfg << "url = \"" << urls.back() << "\"\noutput = \"/dev/null\"\n";
        }
    }

    double curlBest = 1e9, oursBest = 1e9;
    bool ok = true;
    RunManager(urls);  // warm the page cache and the server's threads
    for (int round = 0; round < kRounds && ok; ++round) {
        double c = RunCurl(config);
        double o = RunManager(urls);
        // A failed pass returns -1, which the minimum below would keep; clearing ok ends the
        // rounds and leaves those figures unused.
        if (c < 0 || o < 0) ok = false;
        curlBest = std::min(curlBest, c);
        oursBest = std::min(oursBest, o);
    }
    // Stopping makes the listen call return, so the join can finish; only then are the served
    // files removed, on success and failure alike.
    svr.stop();
    server.join();
    std::filesystem::remove_all(dir);
    if (!ok) {
        std::printf("download bench failed (is curl installed?)\n");
        bench::Failed("web_sequential_get_vs_curl", "x", bench::Rel::AtLeast, 0.8);
        return 1;
    }
    double curlRate = kFiles / curlBest, oursRate = kFiles / oursBest;
    std::printf(
        "curl: %.0f requests/s (%.1f us each), WebRequestManager: %.0f requests/s (%.1f us each)\n",
        curlRate, curlBest / kFiles * 1e6, oursRate, oursBest / kFiles * 1e6);
    // Higher is better: 8,000 requests/s against curl's 10,000 gives 0.8, right on the target.
    double ratio = oursRate / curlRate;
    bench::Goal("web_sequential_get_vs_curl", ratio, "x", bench::Rel::AtLeast, 0.8);
    return 0;
}
