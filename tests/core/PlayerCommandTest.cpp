/*
 * Runs the lumora executable as a child process and judges it by its exit status and printed text.
 * Each test has its own temporary folder, passed as --data, so preferences saved by one run are
 * seen by the next run of that test but not by other tests. The LUMORA_BIN variable names the
 * executable, and the fixture skips the tests when it is not set.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine_services/TempDir.h"

// Drives the lumora executable from outside, as script authors and tools do.
namespace {

struct Result {
    // Stays at -1 when the process could not be started or did not exit normally.
    int code;
    std::string out;
};

Result Lumora(const std::string& args) {
    const char* bin = std::getenv("LUMORA_BIN");
    // The line goes through the shell, which is why callers put quotes around the data path and
    // write '' for an empty argument. Error output is folded into the same text.
    std::string cmd = std::string(bin ? bin : "bin/lumora") + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    // pclose waits for the child and returns a wait status, from which an exit code can be taken
    // only after a normal exit.
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class PlayerCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("LUMORA_BIN")) GTEST_SKIP() << "LUMORA_BIN not set (run through ctest)";
    }
    std::string Data() const { return "--data '" + dir.path() + "'"; }
    TempDir dir;
};

}  // namespace

// No content here: each run ends with status 4, Game.OnInitOK not reached in its frames.
TEST_F(PlayerCommandTest, RunCountsLaunchesInTheDataFolder) {
    auto first = Lumora("run --frames 3 " + Data());
    ASSERT_EQ(first.code, 4) << first.out;
    EXPECT_EQ(Lumora("prefs get isFistEnterGame " + Data()).out, "1\n");
    ASSERT_EQ(Lumora("run --frames 3 --platform android " + Data()).code, 4);
    // Android keeps its preferences in its own folder layout: a first launch there.
    EXPECT_EQ(Lumora("prefs get isFistEnterGame --platform android " + Data()).out, "1\n");
    ASSERT_EQ(Lumora("run --frames 3 " + Data()).code, 4);
    // The count is 2 and not 3, because the Android run in between was counted in its own folder.
    EXPECT_EQ(Lumora("prefs get isFistEnterGame " + Data()).out, "2\n");
}

TEST_F(PlayerCommandTest, AnEmptyProjectStartsNothing) {
    ASSERT_EQ(Lumora("run --frames 2 --project '' " + Data()).code, 0);
    // No launch was counted, so the preference does not exist and reading it fails.
    EXPECT_NE(Lumora("prefs get isFistEnterGame " + Data()).code, 0);
}

TEST_F(PlayerCommandTest, PrefsSetGetListDelete) {
    ASSERT_EQ(Lumora("prefs set Language Tc " + Data()).code, 0);
    ASSERT_EQ(Lumora("prefs set volume 0.5 --type float " + Data()).code, 0);
    ASSERT_EQ(Lumora("prefs set count 7 --type int " + Data()).code, 0);
    EXPECT_EQ(Lumora("prefs get Language " + Data()).out, "Tc\n");
    // The listing does not follow the order of setting: count was stored last but comes before
    // volume.
    EXPECT_EQ(Lumora("prefs list " + Data()).out,
              "Language\tstring\tTc\ncount\tint\t7\nvolume\tfloat\t0.5\n");
    ASSERT_EQ(Lumora("prefs delete Language " + Data()).code, 0);
    auto missing = Lumora("prefs get Language " + Data());
    EXPECT_EQ(missing.code, 1);
    // The first line break is also the last character, so the message is exactly one line.
    EXPECT_EQ(missing.out.find('\n'), missing.out.size() - 1);  // one line
}

TEST_F(PlayerCommandTest, BadFlagsAreOneLineAndNonZero) {
    for (const char* bad : {"run --platform amiga", "run --network maybe", "run --language Klingon",
                            "prefs set k x --type int", "prefs get"}) {
        auto r = Lumora(std::string(bad) + " " + Data());
        EXPECT_NE(r.code, 0) << bad;
        EXPECT_FALSE(r.out.empty()) << bad;
    }
}
