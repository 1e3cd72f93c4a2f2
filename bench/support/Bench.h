#pragma once

// Timing and goal lines shared by every benchmark. Header-only, so that bench/support never
// becomes an executable of its own.
//
// A goal line has exactly this form (scripts/bench gathers them):
//   goal <name>: <measured> <unit> (target <relation> <value>) ok|MISSED

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace bench {

using Clock = std::chrono::steady_clock;

template <class F>
double Seconds(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Best of a few runs: the machine is shared, the minimum is the least disturbed.
template <class F>
double Best(int runs, F&& f) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) best = std::min(best, Seconds(f));
    return best;
}

// Subject and anchor alternate, best of each, so load spikes hit both alike.
template <class A, class B>
std::pair<double, double> Pair(int runs, A&& subject, B&& anchor) {
    double ts = 1e30, ta = 1e30;
    for (int i = 0; i < runs; ++i) {
        ts = std::min(ts, Seconds(subject));
        ta = std::min(ta, Seconds(anchor));
    }
    return {ts, ta};
}

// Wall time of a shell command (an outside anchor such as curl or md5sum); a failing command
// is reported, its time still returned.
inline double Command(const std::string& cmd) {
    const auto t0 = Clock::now();
    const int rc = std::system(cmd.c_str());
    if (rc != 0) std::fprintf(stderr, "anchor command failed (%d): %s\n", rc, cmd.c_str());
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Keeps a value alive for the optimiser.
template <class T>
inline void Keep(const T& v) {
    asm volatile("" : : "r,m"(v) : "memory");
}

enum class Rel { AtLeast, AtMost };

// Prints one goal line and returns whether it was met. Names are one word (letters, digits,
// '_', '.', '-'), so the line splits on spaces.
inline bool Goal(std::string_view name, double measured, std::string_view unit, Rel rel,
                 double target) {
    for (char c : name) {
        const bool fine = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!fine) {
            std::fprintf(stderr, "bad goal name '%.*s'\n", int(name.size()), name.data());
            std::abort();
        }
    }
    const bool ok = rel == Rel::AtLeast ? measured >= target : measured <= target;
    const int digits = measured < 10 ? 2 : measured < 100 ? 1 : 0;
    std::printf("goal %.*s: %.*f %.*s (target %s %g) %s\n", int(name.size()), name.data(), digits,
                measured, int(unit.size()), unit.data(), rel == Rel::AtLeast ? ">=" : "<=", target,
                ok ? "ok" : "MISSED");
    std::fflush(stdout);
    return ok;
}

// A goal whose measurement failed: reported as missed, never left out.
inline void Failed(std::string_view name, std::string_view unit, Rel rel, double target) {
    std::printf("goal %.*s: 0 %.*s (target %s %g) MISSED\n", int(name.size()), name.data(),
                int(unit.size()), unit.data(), rel == Rel::AtLeast ? ">=" : "<=", target);
    std::fflush(stdout);
}

}  // namespace bench
