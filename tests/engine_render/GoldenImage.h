/*
 * Compares a rendered texture with a stored PNG and answers with a gtest AssertionResult, so a
 * test can wrap the call in EXPECT_TRUE and get the reason printed. The path runs from the update
 * switch, through loading and a size check, to a count of differing pixels. A comparison that
 * fails leaves the actual picture in the failure folder, whichever check it failed.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace lumora::test {

namespace detail {
// Without LUMORA_BUILD_DIR the folder lies under the current working directory.
inline std::filesystem::path FailureDir() {
    const char* b = std::getenv("LUMORA_BUILD_DIR");
    return std::filesystem::path(b ? b : ".") / "golden-failures";
}
// An ofstream makes no folders, so the parent of p has to exist first; an older file of that name
// is replaced.
inline void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}
}  // namespace detail

// Compares a picture with <goldenDir>/<name>.png channel by channel. On a mismatch the actual
// picture and a diff (red where channels differ by more than `tolerance`) are written to
// <build>/golden-failures/ for a person to look at. LUMORA_UPDATE_GOLDENS=1 rewrites the golden
// instead (then look at it before committing).
inline ::testing::AssertionResult MatchesGoldenIn(const std::string& goldenDir,
                                                  const engine::Texture2D& actual,
                                                  const std::string& name, int tolerance = 8,
                                                  double maxBadFraction = 0.002) {
    const std::string path = goldenDir + "/" + name + ".png";
    if (const char* u = std::getenv("LUMORA_UPDATE_GOLDENS"); u && std::string(u) == "1") {
        detail::WriteFile(path, actual.EncodeToPNG());
        return ::testing::AssertionSuccess() << "golden rewritten";
    }
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    engine::Texture2D golden(0, 0);
    std::string error;
    std::filesystem::create_directories(detail::FailureDir());
    const auto actualPath = detail::FailureDir() / (name + ".actual.png");
    // A missing file reads as zero bytes, so it ends here together with a file that does not
    // decode.
    if (bytes.empty() || !golden.LoadImage(bytes.data(), bytes.size(), error)) {
        detail::WriteFile(actualPath, actual.EncodeToPNG());
        return ::testing::AssertionFailure() << "no golden " << path << " (actual in " << actualPath
                                             << "; LUMORA_UPDATE_GOLDENS=1 writes it)";
    }
    // The loop below indexes both pictures by the actual one's pixel count, so unequal sizes have
    // to leave first.
    if (golden.width() != actual.width() || golden.height() != actual.height()) {
        detail::WriteFile(actualPath, actual.EncodeToPNG());
        return ::testing::AssertionFailure()
               << name << ": size " << actual.width() << "x" << actual.height() << ", golden "
               << golden.width() << "x" << golden.height();
    }
    engine::Texture2D diff(actual.width(), actual.height());
    const auto& a = actual.GetRawTextureData();
    const auto& g = golden.GetRawTextureData();
    uint8_t* d = diff.rawData();
    size_t bad = 0, pixels = a.size() / 4;
    int worst = 0;
    for (size_t i = 0; i < pixels; ++i) {
        // A pixel is judged by its worst channel, alpha included: differences of 3, 9, 0 and 0
        // give 9, which is off at tolerance 8.
        int m = 0;
        for (int c = 0; c < 4; ++c)
            m = std::max(m, std::abs(int(a[i * 4 + c]) - int(g[i * 4 + c])));
        worst = std::max(worst, m);
        bool off = m > tolerance;
        bad += off;
        // Matching pixels are kept at a quarter of their brightness so that the red ones stand
        // out.
        d[i * 4] = off ? 255 : a[i * 4] / 4;
        d[i * 4 + 1] = off ? 0 : a[i * 4 + 1] / 4;
        d[i * 4 + 2] = off ? 0 : a[i * 4 + 2] / 4;
        d[i * 4 + 3] = 255;
    }
    // For 160 by 120 there are 19200 pixels, and 0.002 of them is 38.4: 38 bad pixels pass, 39
    // fail.
    if (static_cast<double>(bad) <= maxBadFraction * static_cast<double>(pixels))
        return ::testing::AssertionSuccess();
    detail::WriteFile(actualPath, actual.EncodeToPNG());
    detail::WriteFile(detail::FailureDir() / (name + ".diff.png"), diff.EncodeToPNG());
    return ::testing::AssertionFailure()
           << name << ": " << bad << " of " << pixels << " pixels differ by more than " << tolerance
           << " (worst " << worst << "); see " << actualPath;
}

// The same against tests/engine_render/golden/.
::testing::AssertionResult MatchesGolden(const engine::Texture2D& actual, const std::string& name,
                                         int tolerance = 8, double maxBadFraction = 0.002);

}  // namespace lumora::test
