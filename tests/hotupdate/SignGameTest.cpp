/*
 * Checks the on-demand update of one sub-game package after the main hot update has finished. A
 * check fetches the package's list, compares it with the local files, downloads what is missing or
 * different, and reports progress and a final true or false to a Lua table. That table joins the
 * reports into one string, so a single comparison covers both their content and their order. Each
 * test first runs the main update to its hand-over, then damages local or served files, and only
 * then starts the check. Server requests are counted from the hand-over on.
 */
#include "HotUpdateFixture.h"
#include "content/Md5.h"
#include "hotupdate/SafeFile.h"
#include "luahost/LuaManager.h"

namespace hu {
namespace {

// The hall plus one sub-game of nine files: its list has ten lines (the last one empty).
Source WithFish() {
    Source s;
    s.hall = {{"data/version.txt", "1"}};
    for (int i = 0; i < 9; ++i)
        s.games["FishInfo"]["fish/f" + std::to_string(i) + ".txt"] = "fish " + std::to_string(i);
    return s;
}

// Lower-level helper for lists written by hand: the digest covers the raw bytes of the text, as
// the downloaded body will be compared.
std::string Md5Of(const std::string& s) {
    return Md5Hex(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

}  // namespace

// The hot update run to its hand-over, then a real Lua state whose GlobalListener records
// what the sub-game update tells it.
class SignGameTest : public HotUpdateTest {
protected:
    // Most tests pass the same source twice, so the package is complete on disk after the
    // hand-over and a test makes its own gaps by deleting or changing files.
    void Start(const Source& installed, const Source& served) {
        Publish(installed, served);
        CreateGameManager();
        ASSERT_TRUE(PumpUntilHandOver());
        lua = host->AddComponent<LuaManager>();
        shell->managers().Add("LuaManager", lua);
        // The listener has to exist before the first check, since its events are the only record
        // of what was reported. Progress is stored with two decimals, so 0 becomes "p0.00" and a
        // result becomes "true" or "false".
        lua->DoString(R"(
            events = {}
            GlobalListener = {
              SignGameLoadProgress = function(p) events[#events + 1] = string.format("p%.2f", p) end,
              SignGameLoadState = function(ok) events[#events + 1] = tostring(ok) end,
            })",
                      "listener");
        // The main update's own requests are dropped here, so the counts in the tests cover the
        // package check alone. The lock is needed because the server's log appends to the same
        // list.
        std::lock_guard lock(requestMutex);
        requests.clear();
    }
    std::string Events() {
        auto r = lua->DoString("return table.concat(events, ' ')", "events");
        return r.empty() ? "" : r[0].AsText();
    }
    bool PumpUntilState(size_t states = 1) {
        return Pump([&] {
            const std::string e = Events();
            size_t n = 0;
            // Counts finished runs by looking for "true" and "false" in the joined text. Progress
            // entries hold just p, digits and a dot, so they can't match: "p0.00 p0.50 true" gives
            // 1. With states = 2 the pump goes on until a second result has been added.
            for (size_t at = 0; (at = e.find_first_of("tf", at)) != std::string::npos; ++at)
                n += e.compare(at, 4, "true") == 0 || e.compare(at, 5, "false") == 0;
            return n >= states;
        });
    }
    std::string Local(const std::string& rel) { return DataPath() + rel; }

    std::shared_ptr<LuaManager> lua;
};

TEST_F(SignGameTest, OnlyTheMissingEntriesDownloadWithProgressByLinePosition) {
    Start(WithFish(), WithFish());
    fs::remove(Local("fish/f0.txt"));
    tools::WriteText(Local("fish/f5.txt"), "changed locally");
    gm->CheckExtractSignGameResource("FishInfo");
    ASSERT_TRUE(PumpUntilState());
    // The progress is the entry's line index over all ten lines, not the share of downloads done:
    // f0 is 0/10 and f5 is 5/10. Entries that already match report nothing.
    EXPECT_EQ(Events(), "p0.00 p0.50 true");
    EXPECT_EQ(ReadText(Local("fish/f5.txt")), "fish 5");
    EXPECT_EQ(RequestsOf("/FishInfo/fish/f0.txt"), 1u);
    EXPECT_EQ(RequestsOf("/FishInfo/fish/f1.txt"), 0u);
    EXPECT_EQ(gm->loadingInfo, "");
    EXPECT_TRUE(Logged("OnSignGameLoadFailOrSucess false:  " + base + "FishInfo/FishInfo.txt"));
}

// With requests running ahead, files are still reported, checked and written in list order,
// and a wrong one still ends the run with nothing under its name.
TEST_F(SignGameTest, FilesFetchedAheadAreReportedAndWrittenInListOrder) {
    Start(WithFish(), WithFish());
    gm->settings.parallel = 4;
    // Five files with a window of 4, so at least one request has to wait for a place.
    for (int i : {1, 2, 3, 4, 7}) fs::remove(Local("fish/f" + std::to_string(i) + ".txt"));
    gm->CheckExtractSignGameResource("FishInfo");
    ASSERT_TRUE(PumpUntilState());
    EXPECT_EQ(Events(), "p0.10 p0.20 p0.30 p0.40 p0.70 true");
    for (int i : {1, 2, 3, 4, 7})
        EXPECT_EQ(ReadText(Local("fish/f" + std::to_string(i) + ".txt")),
                  "fish " + std::to_string(i));

    tools::WriteText(root / "server/FishInfo/fish/f2.txt", "tampered");
    for (int i : {1, 2, 3}) fs::remove(Local("fish/f" + std::to_string(i) + ".txt"));
    gm->CheckExtractSignGameResource("FishInfo");
    ASSERT_TRUE(PumpUntilState(2));
    // f2 is reported before its body is checked, so p0.20 appears and then false. f3 was inside
    // the window but comes after the failure, so it is neither reported nor written.
    EXPECT_EQ(Events(), "p0.10 p0.20 p0.30 p0.40 p0.70 true p0.10 p0.20 false");
    EXPECT_EQ(ReadText(Local("fish/f1.txt")), "fish 1");
    EXPECT_FALSE(fs::exists(Local("fish/f2.txt")));
    EXPECT_FALSE(fs::exists(Local("fish/f3.txt")));  // fetched ahead, never written
}

TEST_F(SignGameTest, ACompletePackageReportsTrueAfterOneFrameWithoutProgress) {
    Start(WithFish(), WithFish());
    gm->CheckExtractSignGameResource("FishInfo");
    // No frame has run since the call, so no answer can have been reported yet.
    EXPECT_EQ(Events(), "");  // the list request is out
    ASSERT_TRUE(PumpUntilState());
    EXPECT_EQ(Events(), "true");
    EXPECT_EQ(RequestsOf("/FishInfo/FishInfo.txt"), 1u);
    // The list is the sole request: matching local files cost no download.
    EXPECT_EQ(RequestPaths().size(), 1u);
}

TEST_F(SignGameTest, WithUpdateModeOffTheAnswerIsTrueAtOnceWithNoRequest) {
    Start(WithFish(), WithFish());
    AppConst::UpdateMode = false;
    gm->CheckExtractSignGameResource("FishInfo");
    // Read without pumping a frame, which shows that the answer is given inside the call.
    EXPECT_EQ(Events(), "true");
    engine->RunFrames(3);
    EXPECT_TRUE(RequestPaths().empty());
}

TEST_F(SignGameTest, CancellingDeletesTheListAndTheNextCheckComparesEverything) {
    Start(WithFish(), WithFish());
    for (int i = 0; i < 9; ++i) fs::remove(Local("fish/f" + std::to_string(i) + ".txt"));
    gm->CheckExtractSignGameResource("FishInfo");
    // Waits until the second entry, 1/10, is reported, so the cancel lands in the middle of the
    // run with the list already on disk.
    ASSERT_TRUE(Pump([&] { return Events().find("p0.10") != std::string::npos; }));
    ASSERT_TRUE(SafeFile::Exists(Local("FishInfo.txt")));
    gm->StopDownLoadCoroutine();
    EXPECT_FALSE(SafeFile::Exists(Local("FishInfo.txt")));
    engine->RunFrames(5);
    const std::string before = Events();
    // Frames have run since the cancel, and the stopped run must not have reported success in
    // them.
    EXPECT_EQ(before.find("true"), std::string::npos);
    gm->CheckExtractSignGameResource("FishInfo");
    ASSERT_TRUE(PumpUntilState());
    // One list request from the cancelled run and one from the new check. The second run must fill
    // in whatever the first left missing.
    EXPECT_EQ(RequestsOf("/FishInfo/FishInfo.txt"), 2u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ReadText(Local("fish/f" + std::to_string(i) + ".txt")),
                  "fish " + std::to_string(i));
}

TEST_F(SignGameTest, ASecondPackageWaitsForTheFirstAndTheSameOneIsNotStartedTwice) {
    Source s = WithFish();
    s.games["SlotInfo"]["slot/s.txt"] = "slot";
    Start(s, s);
    fs::remove(Local("fish/f3.txt"));
    fs::remove(Local("slot/s.txt"));
    gm->CheckExtractSignGameResource("FishInfo");
    gm->CheckExtractSignGameResource("FishInfo");
    gm->CheckExtractSignGameResource("SlotInfo");
    ASSERT_TRUE(PumpUntilState(2));
    // The repeated FishInfo call adds no second result. SlotInfo's list has one entry and the
    // empty last line, so its file is 0/2 and gives p0.00, after FishInfo's true.
    EXPECT_EQ(Events(), "p0.30 true p0.00 true");
    EXPECT_EQ(RequestsOf("/FishInfo/FishInfo.txt"), 1u);
    EXPECT_EQ(ReadText(Local("slot/s.txt")), "slot");
}

TEST_F(SignGameTest, AListThatKeepsFailingEndsFalseAfterThreeAttempts) {
    Start(WithFish(), WithFish());
    fs::remove(root / "server/FishInfo/FishInfo.txt");
    gm->CheckExtractSignGameResource("FishInfo");
    ASSERT_TRUE(PumpUntilState());
    EXPECT_EQ(Events(), "false");
    EXPECT_EQ(RequestsOf("/FishInfo/FishInfo.txt"), 3u);
    // The attempt counter is back at zero after giving up, so a later check starts with its full
    // number of attempts.
    EXPECT_EQ(gm->downLoadTimes, 0);
}

TEST_F(SignGameTest, HostilePathsAndBadLinesAreRefusedAndAWrongFileIsAFailure) {
    Start(WithFish(), WithFish());
    const std::string good = "fish 0";
    // Six lines with the empty last one. The only usable entry is the fifth, index 4, so its
    // progress is 4/6, shown as p0.67. Refused lines keep their place in the count and do not fail
    // the run.
    std::string list = "../outside.txt|" + Md5Of(good) + "|6\n" + "/abs.txt|" + Md5Of(good) +
                       "|6\n" + "no fields here\n" + "fish/f0.txt||6\n" + "fish/f0.txt|" +
                       Md5Of(good) + "|6\n";
    tools::WriteText(root / "server/FishInfo/FishInfo.txt", list);
    tools::WriteText(root / "server/outside.txt", good);
    fs::remove(Local("fish/f0.txt"));
    gm->CheckExtractSignGameResource("FishInfo");
    ASSERT_TRUE(PumpUntilState());
    EXPECT_EQ(Events(), "p0.67 true");
    EXPECT_TRUE(Logged("refused resource path: ../outside.txt"));
    EXPECT_TRUE(Logged("refused resource path: /abs.txt"));
    EXPECT_TRUE(Logged("bad resource list line: no fields here"));
    EXPECT_TRUE(Logged("bad resource list line: fish/f0.txt||6"));
    EXPECT_FALSE(fs::exists(fs::path(DataPath()).parent_path() / "outside.txt"));

    // The server's file no longer matches its entry: a failure, nothing under its name.
    tools::WriteText(root / "server/FishInfo/fish/f0.txt", "tampered");
    fs::remove(Local("fish/f0.txt"));
    gm->CheckExtractSignGameResource("FishInfo");
    ASSERT_TRUE(PumpUntilState(2));
    EXPECT_EQ(Events(), "p0.67 true p0.67 false");
    EXPECT_FALSE(fs::exists(Local("fish/f0.txt")));
    EXPECT_FALSE(fs::exists(SafeFile::TempName(Local("fish/f0.txt"))));
    EXPECT_EQ(gm->loadingInfo, Local("FishInfo.txt"));  // the list stays for the next check

    gm->CheckExtractSignGameResource("../FishInfo");
    // A refused package name is answered with false at once, before any frame runs.
    EXPECT_EQ(Events(), "p0.67 true p0.67 false false");
    EXPECT_TRUE(Logged("refused package name: ../FishInfo"));
}

}  // namespace hu
