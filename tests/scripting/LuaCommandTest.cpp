/*
 * Starts the built lumora program in a child process on an example script, collects its output and
 * checks the exit status and the event lines. It needs LUMORA_BIN to name an existing file and is
 * skipped otherwise.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// The shipped example, run as a script author runs it: `lumora lua` binds a template's button and
// toggle and drives them with injected pointer input.
TEST(LuaCommand, ExampleScriptReceivesTheEventsOfItsTemplateControls) {
    const char* bin = std::getenv("LUMORA_BIN");
    if (!bin || !fs::exists(bin))
        GTEST_SKIP() << "the lumora binary is not built in this configuration";
    fs::path root = LUMORA_SOURCE_DIR;
    // The process id keeps the data directories of test runs going on at the same time apart.
    fs::path data = fs::temp_directory_path() / ("lumora-ui-example-" + std::to_string(::getpid()));
    std::string cmd = std::string(bin) + " lua " +
                      (root / "examples/ui-binding/bind_controls.lua").string() + " --install " +
                      (root / "examples/ui-binding/install").string() + " --data " + data.string() +
                      " --frames 600 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    // A longer line arrives in pieces of at most 511 characters, which are joined again in out.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    // Waits for the child to end, so its data directory is removed only afterwards.
    int status = ::pclose(p);
    fs::remove_all(data);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("clicked Ok"), std::string::npos) << out;
    EXPECT_NE(out.find("toggle Music true"), std::string::npos) << out;
    EXPECT_EQ(out.find("toggle Music false"), std::string::npos) << out;
    EXPECT_NE(out.find("done"), std::string::npos) << out;
}
