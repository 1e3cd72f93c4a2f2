#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Texture2D.h"

namespace fs = std::filesystem;

namespace {
struct DemoRun {
    int status;
    std::string out;
};

DemoRun Demo(const fs::path& work, const std::string& source = "") {
    const char* bin = std::getenv("LUMORA_BIN");
    std::string cmd = std::string(bin) + " demo --timeout 60 --work " + work.string() +
                      (source.empty() ? "" : " --source " + source) + " 2>&1";
    DemoRun r{-1, ""};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 1024> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    r.status = ::pclose(p);
    return r;
}

// Requests for content files, as opposed to the configuration and the resource lists.
int FileFetches(const std::string& out) {
    std::istringstream in(out);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("[content] GET ", 0) != 0) continue;
        if (line.find("WebConfig.xml") != std::string::npos ||
            line.find("files.txt") != std::string::npos ||
            line.find("/FishInfo/FishInfo.txt") != std::string::npos ||
            line.find("/ALLMD5/") != std::string::npos)
            continue;
        ++n;
    }
    return n;
}
// The content files of the Fish package fetched, by path.
std::vector<std::string> FishFetches(const std::string& out) {
    std::istringstream in(out);
    std::vector<std::string> paths;
    for (std::string line; std::getline(in, line);) {
        const std::string get = "[content] GET /FishInfo/";
        if (line.rfind(get, 0) != 0 || line.find("/FishInfo/FishInfo.txt") != std::string::npos)
            continue;
        paths.push_back(line.substr(get.size(), line.find(' ', get.size()) - get.size()));
    }
    return paths;
}

// Each line is in the output, after the one before it.
void ExpectInOrder(const std::string& out, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const auto& line : lines) {
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing after the previous step: " << line << "\n"
                                            << out;
        at = found + line.size();
    }
}

const std::vector<std::string> kTrip = {
    "[demo] clicking Fish in the hall's catalogue",
    "[hall] picked Fish",
    "[hall] updating FishInfo",
    "[hall] FishInfo is up to date",
    "[hall] loading the FishGame scene",
    "[hall] Fish scene loaded (1)",
    "[hall] sprite goldfish from atlas fishatlas: 70x48",
    "[demo] pressing the Fish game's back button",
    "[hall] back to the hall",
    "[hall] in the hall again",
    "[hall] fish caught: ",
};
}  // namespace

// The demo end to end: publish, serve, first run up to the hall's login exchange with the demo
// game server; a second run on the same data folder downloads nothing.
TEST(Demo, FirstRunReachesTheHallAndTheSecondDownloadsNothing) {
    const char* bin = std::getenv("LUMORA_BIN");
    if (!bin || !fs::exists(bin))
        GTEST_SKIP() << "the lumora binary is not built in this configuration";
    fs::path work = fs::temp_directory_path() / ("lumora-demo-" + std::to_string(::getpid()));
    fs::remove_all(work);

    DemoRun first = Demo(work);
    EXPECT_EQ(first.status, 0) << first.out;
    EXPECT_NE(first.out.find("(first run)"), std::string::npos) << first.out;
    EXPECT_NE(
        first.out.find("[update] [##############################] Extracting resources[100%]"),
        std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("[hall] Game.OnInitOK"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"Fish\":{\"name\":\"Fish\""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"Slot\":{\"name\":\"Slot\""), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("[hall] login answer: result 0"), std::string::npos) << first.out;
    // The hall opens its fishing scene, and reports what the net caught before it leaves (which
    // fish, depends on the frame times of a real clock: the scene's own test pins them down).
    EXPECT_NE(first.out.find("[fish] the net is out"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("[hall] fish caught: "), std::string::npos) << first.out;
    // Into the Fish game and back: its package was not in the installation, so the trip
    // downloads it whole (the progress shown before each file), then its scene and atlas load.
    ExpectInOrder(first.out, kTrip);
    EXPECT_NE(first.out.find("[hall] FishInfo update 0%"), std::string::npos) << first.out;
    const auto fetched = FishFetches(first.out);
    EXPECT_EQ(std::set<std::string>(fetched.begin(), fetched.end()),
              (std::set<std::string>{"fish/rules.txt", "fishatlas.vxb", "fishgame.vxb"}))
        << first.out;
    // The picture of the game: the atlas's goldfish in the middle of the sea.
    {
        std::ifstream in(work / "fish.png", std::ios::binary);
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        lumora::engine::Texture2D shot(0, 0);
        std::string error;
        ASSERT_TRUE(shot.LoadImage(png.data(), png.size(), error)) << error << first.out;
        const auto centre = shot.GetPixel32(shot.width() / 2, shot.height() / 2);
        const auto sea = shot.GetPixel32(10, 10);
        EXPECT_GT(centre[0], 200);  // goldfish: (250, 190, 40)
        EXPECT_LT(centre[2], 80);
        EXPECT_LT(sea[0], 40);  // the sea: (13, 64, 115)
        EXPECT_GT(sea[2], 90);
    }

    DemoRun second = Demo(work);
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("(reused)"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("Extracting resources"), std::string::npos) << second.out;
    EXPECT_EQ(FileFetches(second.out), 0) << second.out;
    EXPECT_NE(second.out.find("[demo] downloads this run: 0 file(s)"), std::string::npos)
        << second.out;
    EXPECT_NE(second.out.find("[hall] login answer: result 0"), std::string::npos) << second.out;
    ExpectInOrder(second.out, kTrip);
    EXPECT_TRUE(FishFetches(second.out).empty()) << second.out;

    // One Fish file changed on the server: the next trip downloads that file alone.
    const fs::path source = work / "source";
    fs::copy(LUMORA_SOURCE_DIR "/demo", source, fs::copy_options::recursive);
    {
        std::ofstream rules(source / "games/FishInfo/files/fish/rules.txt", std::ios::app);
        rules << "the golden fish counts double\n";
    }
    DemoRun third = Demo(work, source.string());
    EXPECT_EQ(third.status, 0) << third.out;
    ExpectInOrder(third.out, kTrip);
    EXPECT_EQ(FishFetches(third.out), std::vector<std::string>{"fish/rules.txt"}) << third.out;
    fs::remove_all(work);
}
