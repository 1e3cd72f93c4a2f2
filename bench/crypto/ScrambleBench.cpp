// byteDecoding of a 64 MB scrambled buffer against memcpy of the same buffer, in one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "content/Scrambler.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double BestSeconds(int runs, F&& f) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        auto t0 = Clock::now();
        f();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

}  // namespace

int main() {
    // Both goals compare the decoder with a memcpy of the same 64 MB in this run.
    constexpr std::size_t kSize = 64u << 20;
    std::vector<std::uint8_t> plain(kSize);
    for (std::size_t i = 0; i < kSize; ++i)
        plain[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
    plain[0] = 0;
    const std::vector<std::uint8_t> scrambled = lumora::Scrambler::byteEncoding(plain);
    std::vector<std::uint8_t> copy(kSize);
    std::size_t sink = 0;
    constexpr int kRuns = 9;

    const double tCopy = BestSeconds(kRuns, [&] {
        std::memcpy(copy.data(), scrambled.data() + 1, kSize);
        sink += copy[kSize / 2];
    });
    const double tFreshCopy = BestSeconds(kRuns, [&] {
        std::vector<std::uint8_t> out(scrambled.begin() + 1, scrambled.end());
        sink += out[kSize / 2];
    });
    // byteDecoding as callers use it: a fresh result array each call.
    const double tDecode = BestSeconds(kRuns, [&] {
        auto out = lumora::Scrambler::byteDecoding(scrambled);
        sink += out[kSize / 2];
    });
    // The same transform into a buffer that already exists (in-place callers).
    const double tStream = BestSeconds(kRuns, [&] {
        lumora::Scrambler::ApplyKeyStream(scrambled.data() + 1, copy.data(), kSize);
        sink += copy[kSize / 2];
    });
    const double mb = kSize / 1e6;
    std::printf("memcpy          %8.0f MB/s\n", mb / tCopy);
    std::printf("fresh copy      %8.0f MB/s\n", mb / tFreshCopy);
    std::printf("byteDecoding    %8.0f MB/s\n", mb / tDecode);
    std::printf("ApplyKeyStream  %8.0f MB/s\n", mb / tStream);
    std::printf("(checksum %zu)\n", sink);
    // Like against like: a fresh result array on both sides (a 64 MB array is a fresh mapping,
    // whose page faults cost more than either pass), and an existing buffer on both sides.
    const double fresh = tFreshCopy / tDecode;
    const double warm = tCopy / tStream;
    std::printf("(byteDecoding against memcpy into an existing buffer: %.2f x)\n", tCopy / tDecode);
    std::printf("goal crypto_byteDecoding_vs_copy: %.2f x (target >= 0.5) %s\n", fresh,
                fresh >= 0.5 ? "ok" : "MISSED");
    std::printf("goal crypto_decode_stream_vs_memcpy: %.2f x (target >= 0.5) %s\n", warm,
                warm >= 0.5 ? "ok" : "MISSED");
    return 0;
}
