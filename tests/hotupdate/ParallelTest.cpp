/*
 * Runs the whole hot update against the local content server and compares a run with several
 * downloads in flight to a run with one at a time. The path is the same for both: v1 is installed
 * and updated once, that data folder is copied aside, v2 is served, and a fresh manager is pumped
 * until it hands over or shows the tips. Because the second run must start from the same disk
 * state as the first, the saved folder is put back between them. The view's recorded messages and
 * the files on disk are then the evidence.
 */
#include "HotUpdateFixture.h"

namespace hu {
namespace {

// Counting from 100 keeps the names equally long, so their text order is also the order of i. File
// i holds 2 + 37 * i + 1 bytes, 3 for the first and 1076 for the last, so sizes differ from file
// to file but not between v1 and v2.
Source Many(const std::string& version) {
    Source s;
    for (int i = 0; i < 30; ++i)
        s.hall["lua/f" + std::to_string(100 + i) + ".txt"] =
            version + std::string(static_cast<size_t>(i * 37 + 1), 'x');
    return s;
}

class ParallelTest : public HotUpdateTest {
protected:
    void Start(int parallel) {
        host.reset();
        gm.reset();
        handOvers = 0;
        view->entries.clear();
        CreateGameManager();
        // Set before the first pump, so the whole run works with this window.
        gm->settings.parallel = parallel;
    }
    // The installation extracted and up to date with v1, kept aside, then v2 served.
    void Prepare() {
        Publish(Many("v1"), Many("v1"));
        Start(1);
        ASSERT_TRUE(PumpUntilHandOver());
        host.reset();
        gm.reset();
        fs::copy(DataPath(), root / "saved", fs::copy_options::recursive);
        tools::Publisher::Options o;
        o.baseUrl = base;
        WriteSource(root / "src-v2", Many("v2"));
        tools::Publisher::Publish(root / "src-v2", root / "out-v2", o);
        ServeTree(root / "out-v2/server");
    }
    void Restore() {
        host.reset();
        gm.reset();
        fs::remove_all(DataPath());
        fs::copy(root / "saved", DataPath(), fs::copy_options::recursive);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (auto& e : view->entries) out.push_back(e.name + "=" + e.body);
        return out;
    }
};

TEST_F(ParallelTest, EightAtOnceGiveTheChainsMessagesInItsOrder) {
    Prepare();
    Start(1);
    ASSERT_TRUE(PumpUntilHandOver());
    const auto sequential = Messages();
    // All 30 files differ between v1 and v2, so a smaller count would mean the saved folder was
    // not really at v1.
    ASSERT_EQ(view->Named(NotiConst::UPDATE_MESSAGE_FileCount), std::vector<std::string>{"30"});

    Restore();
    Start(8);
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_EQ(Messages(), sequential);
    for (int i = 0; i < 30; ++i) {
        const std::string rel = "lua/f" + std::to_string(100 + i) + ".txt";
        EXPECT_EQ(ReadText(DataPath() + rel), Many("v2").hall[rel]) << rel;
    }
}

TEST_F(ParallelTest, AFailedFileEndsTheChainAndNothingAfterItIsWritten) {
    Prepare();
    fs::remove(root / "server/AssetBundleInfo/lua/f110.txt");
    Start(4);
    ASSERT_TRUE(Pump([&] { return view->Count(NotiConst::UPDATE_TIPS) > 0; }));
    engine->RunFrames(5, 0.02f);
    EXPECT_EQ(view->Named(NotiConst::UPDATE_TIPS),
              std::vector<std::string>{"Download resource failed,please try again."});
    // f110 is the eleventh file, so ten sizes are reported before the chain ends, although later
    // bodies may already have arrived.
    EXPECT_EQ(view->Count(NotiConst::UPDATE_MESSAGE_FileSize), 10u);
    EXPECT_EQ(handOvers, 0);
    // Nothing of the unfinished run is in place; what it verified waits in the staging folder.
    for (int i = 0; i < 30; ++i) {
        const std::string rel = "lua/f" + std::to_string(100 + i) + ".txt";
        EXPECT_EQ(ReadText(DataPath() + rel), Many("v1").hall[rel]) << rel;
        EXPECT_EQ(fs::exists(DataPath() + GenerationSwitch::kStaging + rel), i < 10) << rel;
    }
    // At most the window ran ahead of the failed file.
    size_t fetched = 0;
    for (auto& p : RequestPaths()) fetched += p.starts_with("/AssetBundleInfo/lua/f");
    // Ten good files, the failed one, and the three others that a window of 4 can hold beside it:
    // 14 at most.
    EXPECT_LE(fetched, 10u + 1 + 3);
}

}  // namespace
}  // namespace hu
