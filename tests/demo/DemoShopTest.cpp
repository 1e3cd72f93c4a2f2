/*
 * Runs the demo in a child process with a purchase scenario for the simulated host, then checks
 * two records of it. The child's merged output must show the purchase steps in order, and the
 * journal must show the host call with its argument masked. Both come from one run in a work
 * folder named after the process id.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

// The demo with the purchase scenario: the hall's shop button runs a purchase from Lua through
// AndroidPaySDK, the simulated host and PayCallback to the hall's GamePayHandle functions.
TEST(DemoShop, APurchaseReachesTheHallsPaymentHandlers) {
    const char* bin = std::getenv("LUMORA_BIN");
    if (!bin || !fs::exists(bin))
        GTEST_SKIP() << "the lumora binary is not built in this configuration";
    fs::path work = fs::temp_directory_path() / ("lumora-demo-shop-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const fs::path journal = work / "journal.jsonl";
    fs::create_directories(work);
    std::string cmd = std::string(bin) + " demo --quiet --timeout 60 --work " + work.string() +
                      " --host " + LUMORA_SOURCE_DIR + "/demo/host/purchase.json --host-journal " +
                      journal.string() + " 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 1024> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    // The result is the child's wait status, which is 0 only for a normal exit with code 0.
    const int status = ::pclose(p);
    EXPECT_EQ(status, 0) << out;
    auto at = [&](const char* s) { return out.find(s); };
    ASSERT_NE(at("[hall] shop: buying diamond_60"), std::string::npos) << out;
    EXPECT_NE(at("[hall] shop: paid diamond_60, order GPA.3345-0001"), std::string::npos) << out;
    // A missing line gives npos, the largest size_t, so this passes even when "purchase complete"
    // is absent; the next check rules that out.
    EXPECT_LT(at("[hall] shop: paid"), at("[hall] shop: purchase complete")) << out;
    EXPECT_NE(at("[hall] shop: purchase complete"), std::string::npos) << out;

    std::ifstream in(journal);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_NE(s.str().find(R"("method":"handlePurchaseToOrderId","args":["***"])"),
              std::string::npos)
        << s.str();
    // The mask alone is not enough: the token's text may not stand anywhere else in the journal.
    EXPECT_EQ(s.str().find("simulated-purchase-token"), std::string::npos);
    fs::remove_all(work);
}
