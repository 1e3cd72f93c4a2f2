// The scrambler as the player meets it, in one run:
//  - decoding 64 MB the way the player's load path does (the bytes it has just read, decoded in
//    place) against memcpy of the same bytes into an existing buffer;
//  - opening a scrambled 64 MB bundle from disk through Util::LoadFromFile against opening the
//    same bundle stored unscrambled, through the same call.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/Scrambler.h"
#include "core/Util.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/log/Console.h"
#include "support/Bench.h"
#include "tools/FileUtil.h"

namespace fs = std::filesystem;
using lumora::Scrambler;

namespace {

constexpr std::size_t kSize = 64u << 20;

void Decoding() {
    std::vector<std::uint8_t> plain(kSize);
    for (std::size_t i = 0; i < kSize; ++i)
        plain[i] = static_cast<std::uint8_t>(i * 131 + (i >> 9));
    plain[0] = 0;
    const std::vector<std::uint8_t> scrambled = Scrambler::byteEncoding(plain);
    std::vector<std::uint8_t> copy(kSize);
    std::vector<std::uint8_t> work = scrambled;
    double tCopy = 1e30, tDecode = 1e30;
    for (int i = 0; i < 9; ++i) {
        tCopy = std::min(tCopy, bench::Seconds([&] {
                             std::memcpy(copy.data(), scrambled.data() + 1, kSize);
                             bench::Keep(copy[kSize / 2]);
                         }));
        work.assign(scrambled.begin(), scrambled.end());  // same capacity: no new pages
        tDecode = std::min(tDecode, bench::Seconds([&] { Scrambler::DecodeInPlace(work); }));
    }
    if (work != plain) std::printf("DecodeInPlace gave wrong bytes\n");
    // Util.byteDecoding (scripts) returns a new array: a fresh 64 MB mapping, whose page faults
    // cost several times either pass. Shown beside a fresh copy, the least any such call costs.
    const double tFresh = bench::Best(5, [&] {
        auto out = Scrambler::byteDecoding(scrambled);
        bench::Keep(out[kSize / 2]);
    });
    const double tFreshCopy = bench::Best(5, [&] {
        std::vector<std::uint8_t> out(scrambled.begin() + 1, scrambled.end());
        bench::Keep(out[kSize / 2]);
    });
    const double mb = kSize / 1e6;
    std::printf("memcpy into a buffer      %8.0f MB/s\n", mb / tCopy);
    std::printf("DecodeInPlace (player)    %8.0f MB/s\n", mb / tDecode);
    std::printf("fresh copy                %8.0f MB/s\n", mb / tFreshCopy);
    std::printf("byteDecoding (new array)  %8.0f MB/s (%.2f x the fresh copy)\n", mb / tFresh,
                tFreshCopy / tFresh);
    bench::Goal("scrambler_player_decode_vs_memcpy", tCopy / tDecode, "x", bench::Rel::AtLeast,
                0.5);
}

void Opening() {
    const fs::path dir =
        fs::temp_directory_path() / ("lumora-scramble-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    lumora::engine::AssetBundleWriter w("bench");
    std::mt19937_64 rng(3);
    for (int i = 0; i < 64; ++i) {
        std::vector<std::uint8_t> blob(1 << 20);
        for (std::size_t k = 0; k < blob.size(); k += 8) {
            const std::uint64_t r = rng();
            std::memcpy(blob.data() + k, &r, 8);
        }
        w.AddFile("blob" + std::to_string(i), "TextAsset", "blob/" + std::to_string(i) + ".ogg",
                  std::move(blob));
    }
    std::string error;
    std::vector<std::uint8_t> bytes = w.Build(error);
    if (bytes.empty()) {
        std::printf("bundle build failed: %s\n", error.c_str());
        bench::Failed("scrambler_open_scrambled_bundle_vs_plain", "x", bench::Rel::AtMost, 1.2);
        return;
    }
    const std::string plainFile = (dir / "plain.vxb").string();
    const std::string scrambledFile = (dir / "scrambled.vxb").string();
    lumora::tools::WriteFile(plainFile, bytes);
    lumora::tools::WriteFile(scrambledFile, Scrambler::byteEncoding(bytes));

    bool loaded = true;
    auto open = [&](const std::string& file) {
        auto b = lumora::Util::LoadFromFile(file);
        if (!b) {
            loaded = false;
            return;
        }
        b->Unload(true);
    };
    open(plainFile);  // both files into the page cache
    open(scrambledFile);
    auto [tScrambled, tPlain] = bench::Pair(
        9, [&] { open(scrambledFile); }, [&] { open(plainFile); });
    fs::remove_all(dir);
    std::printf("LoadFromFile, %.0f MB: plain %.2f ms, scrambled %.2f ms\n", bytes.size() / 1e6,
                tPlain * 1e3, tScrambled * 1e3);
    if (!loaded) {
        bench::Failed("scrambler_open_scrambled_bundle_vs_plain", "x", bench::Rel::AtMost, 1.2);
        return;
    }
    bench::Goal("scrambler_open_scrambled_bundle_vs_plain", tScrambled / tPlain, "x",
                bench::Rel::AtMost, 1.2);
}

}  // namespace

int main() {
    lumora::engine::Debug::console().SetPrintEnabled(false);
    Decoding();
    Opening();
    return 0;
}
