// The player with the demo content, measured from outside: resident memory at Game.OnInitOK and
// the time from process start to Game.OnInitOK when the data folder is already up to date. The
// anchor is a bare `lumora version` process, started the same way in the same run.
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/Bench.h"

namespace fs = std::filesystem;

namespace {

std::string Run(const std::string& cmd, double& wallMs) {
    const auto t0 = std::chrono::steady_clock::now();
    std::string out;
    if (FILE* p = ::popen((cmd + " 2>&1").c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
        ::pclose(p);
    }
    wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return out;
}

bool Parse(const std::string& out, double& ms, double& mb) {
    const auto at = out.find("[demo] Game.OnInitOK after ");
    if (at == std::string::npos) return false;
    return std::sscanf(
               out.c_str() + at,
               "[demo] Game.OnInitOK after %lf ms from process start; resident memory %lf MB", &ms,
               &mb) == 2;
}

}  // namespace

int main(int, char** argv) {
    const char* env = std::getenv("LUMORA_BIN");
    const fs::path bin =
        env ? fs::path(env) : fs::absolute(argv[0]).parent_path().parent_path() / "bin/lumora";
    const fs::path work =
        fs::temp_directory_path() / ("lumora-demo-bench-" + std::to_string(::getpid()));
    const std::string demo = bin.string() + " demo --quiet --work " + work.string();
    double wall = 0;
    Run(demo, wall);  // first run: extraction and downloads, not measured

    double bestMs = 1e18, worstMb = 0, bestAnchor = 1e18;
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        double ms = 0, mb = 0;
        ok = Parse(Run(demo, wall), ms, mb) && ok;
        if (ms < bestMs) bestMs = ms;
        if (mb > worstMb) worstMb = mb;
        Run(bin.string() + " version", wall);
        if (wall < bestAnchor) bestAnchor = wall;
    }
    fs::remove_all(work);
    if (!ok) {
        bench::Failed("demo_resident_memory_at_initok", "MB", bench::Rel::AtMost, 60);
        bench::Failed("demo_start_to_initok_up_to_date", "ms", bench::Rel::AtMost, 5000);
        return 1;
    }
    std::printf(
        "anchor: bare `lumora version` process %.0f ms; up-to-date start to Game.OnInitOK %.0f ms "
        "(%.1f x)\n",
        bestAnchor, bestMs, bestMs / bestAnchor);
    bench::Goal("demo_resident_memory_at_initok", worstMb, "MB", bench::Rel::AtMost, 60);
    bench::Goal("demo_start_to_initok_up_to_date", bestMs, "ms", bench::Rel::AtMost, 5000);
    return 0;
}
