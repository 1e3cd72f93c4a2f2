#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
struct DemoRun {
    int status;
    std::string out;
};

DemoRun Demo(const fs::path& work) {
    const char* bin = std::getenv("LUMORA_BIN");
    std::string cmd = std::string(bin) + " demo --timeout 60 --work " + work.string() + " 2>&1";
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
            line.find("/ALLMD5/") != std::string::npos)
            continue;
        ++n;
    }
    return n;
}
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

    DemoRun second = Demo(work);
    EXPECT_EQ(second.status, 0) << second.out;
    EXPECT_NE(second.out.find("(reused)"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("Extracting resources"), std::string::npos) << second.out;
    EXPECT_EQ(FileFetches(second.out), 0) << second.out;
    EXPECT_NE(second.out.find("[demo] downloads this run: 0 file(s)"), std::string::npos)
        << second.out;
    EXPECT_NE(second.out.find("[hall] login answer: result 0"), std::string::npos) << second.out;
    fs::remove_all(work);
}
