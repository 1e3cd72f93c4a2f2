/*
 * Runs the demo in a child process with its audio written to a WAV file, then measures how loud
 * that file is. ReadCapture walks the file's chunks and hands over the left channel with the
 * sample rate, and the test cuts the samples into windows and counts the loud ones. The file is
 * read only after pclose, which waits for the child to end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads four bytes, lowest first: 44 AC 00 00 gives 0xAC44, or 44100. There is no bounds check, so
// the caller must know that at + 4 lies within b.
uint32_t Le32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// The left channel of the capture: 32-bit float stereo WAV, chunk by chunk.
bool ReadCapture(const fs::path& file, std::vector<float>& left, int& rate) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return false;
    int channels = 0, format = 0;
    // Chunks begin after the 12 bytes of "RIFF", size and form type; each needs its whole 8-byte
    // header to be read.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) return false;
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            format = static_cast<uint8_t>(b[body]) | static_cast<uint8_t>(b[body + 1]) << 8;
            channels = static_cast<uint8_t>(b[body + 2]);
            rate = static_cast<int>(Le32(b, body + 4));
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            // Format 3 is IEEE float. A data chunk that comes before "fmt " finds both values
            // still 0 and is refused.
            if (format != 3 || channels != 2) return false;
            // A stereo frame is 8 bytes with the left sample first; an incomplete last frame is
            // dropped.
            for (size_t i = body; i + 8 <= body + size; i += 8) {
                float v;
                std::memcpy(&v, &b[i], 4);
                left.push_back(v);
            }
            return true;
        }
        // Chunks are padded to an even length that the size leaves out: a size of 5 moves on by 8
        // + 6 bytes.
        at = body + size + (size & 1);
    }
    return false;
}

}  // namespace

// The demo hall's music and effects, heard in what the mixer wrote: the capture of a whole
// demo run holds sound, loud for a stretch, not a few stray samples.
TEST(DemoSound, TheHallsMusicIsInTheCaptureOfADemoRun) {
    const char* bin = std::getenv("LUMORA_BIN");
    if (!bin || !fs::exists(bin))
        GTEST_SKIP() << "the lumora binary is not built in this configuration";
    const fs::path work =
        fs::temp_directory_path() / ("lumora-demo-sound-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const fs::path wav = work / "hall.wav";
    fs::create_directories(work);
    const std::string cmd = std::string(bin) + " demo --quiet --timeout 60 --work " +
                            (work / "run").string() + " --audio wav:" + wav.string() + " 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 1024> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    EXPECT_EQ(::pclose(p), 0) << out;
    EXPECT_NE(out.find("[hall] music: hall_music"), std::string::npos) << out;
    EXPECT_EQ(out.find("no clip"), std::string::npos) << out;

    std::vector<float> left;
    int rate = 0;
    ASSERT_TRUE(ReadCapture(wav, left, rate)) << wav;
    ASSERT_GT(rate, 0);
    // At least the hall's leaving fade was mixed.
    ASSERT_GT(left.size(), static_cast<size_t>(rate)) << out;
    const size_t window = static_cast<size_t>(rate) / 10;
    int loud = 0;
    for (size_t at = 0; at + window <= left.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i) sum += double(left[i]) * left[i];
        // The RMS of the window: 0.05 of full scale is 20 * log10(0.05), about -26 dBFS. The
        // comparison adds 1 or 0.
        loud += std::sqrt(sum / double(window)) > 0.05;
    }
    EXPECT_GE(loud, 5) << "100 ms windows louder than -26 dBFS";
    fs::remove_all(work);
}
