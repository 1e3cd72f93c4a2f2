/*
 * Runs the main hot update from configuration to hand-over and checks what happens when a part of
 * it fails. The tests publish an installed and a served tree, damage the served one, and pump
 * frames until the manager hands over or shows the tips. A main list that keeps failing falls back
 * to the local one, while a failed or wrong resource file stops the run until the tip button
 * restarts it. Requests, log lines, recorded points and files on disk show which way was taken.
 * The last tests check the list parsing and the file writing directly, without an engine.
 */
#include "HotUpdateFixture.h"
#include "content/ResourceList.h"
#include "hotupdate/SafeFile.h"

namespace hu {
namespace {

Source Hall() {
    Source s;
    s.hall = {{"data/version.txt", "1"}, {"lua/game.txt", "print('v1')"}};
    return s;
}

// Both texts keep their length, so size alone can't show the change and the digest has to.
Source Changed() {
    Source s = Hall();
    s.hall["data/version.txt"] = "2";
    s.hall["lua/game.txt"] = "print('v2')";
    return s;
}

// Decodes the published file, inserts the game list before the login list and writes the result
// back as plain text, which the update reads as well. A failed ASSERT in here leaves just this
// helper, not the test that called it.
void ReplaceServerConfig(const fs::path& server, const std::string& gamelist) {
    // The published configuration, with a game list of our own put in.
    std::string xml = ReadText(server / "WebConfig.xml");
    std::vector<uint8_t> bytes(xml.begin(), xml.end());
    Scrambler::DecodeInPlace(bytes);
    xml.assign(bytes.begin(), bytes.end());
    auto at = xml.find("<loginList");
    ASSERT_NE(at, std::string::npos);
    xml.insert(at, gamelist);
    tools::WriteText(server / "WebConfig.xml", xml);
}

TEST_F(HotUpdateTest, PerGameListFailuresCarryOverAndTheThirdKeepsTheLocalCopy) {
    Publish(Hall(), Hall());
    std::string games = "<gamelist>";
    // Bad is reported as a configuration error and never requested. The other three have no list
    // on the server, so their failures follow one another and the counter goes 1, 2, 3.
    for (const char* P : {"Bad", "AInfo", "BInfo", "CInfo"})
        games += std::string("<game name=\"") + P + "\" abName=\"" + P +
                 "\" index=\"1\" level=\"0\" show=\"true\" enabled=\"true\" hot_mark=\"false\" "
                 "new_mark=\"false\"/>";
    games += "</gamelist>";
    ReplaceServerConfig(root / "server", games);
    fs::create_directories(DataPath());
    // A local copy for the third game, whose failure must leave it untouched.
    tools::WriteText(DataPath() + "CInfoMD5.txt", "old");
    CreateGameManager();
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_TRUE(Logged("游戏配置错误：Bad"));
    EXPECT_TRUE(Logged("游戏MD5文件缺失：AInfo"));
    EXPECT_TRUE(Logged("游戏MD5文件缺失：BInfo"));
    EXPECT_FALSE(Logged("游戏MD5文件缺失：CInfo"));  // the third failure in a row: count reset
    EXPECT_EQ(ReadText(DataPath() + "CInfoMD5.txt"), "old");
    EXPECT_EQ(RequestsOf("/ALLMD5/BadMD5.txt"), 0u);
    EXPECT_EQ(RequestsOf("/ALLMD5/AInfoMD5.txt"), 1u);  // not retried
    EXPECT_EQ(gm->downLoadTimes, 0);
}

TEST_F(HotUpdateTest, MainListFailingThreeTimesUsesTheLocalList) {
    Publish(Hall(), Hall());
    fs::remove(root / "server/AssetBundleInfo/files.txt");
    // Set before the manager is created, as in the other tests here that read the recorded points.
    engine->prefs().SetInt("isFistEnterGame", 1);
    CreateGameManager();
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/files.txt"), 3u);
    auto points = FunnelPoints();
    auto at15 = std::find(points.begin(), points.end(), "15");
    // Without the point there is no fallback to examine, so the test stops here.
    ASSERT_NE(at15, points.end());
    // One for each of the three list requests.
    EXPECT_EQ(std::count(points.begin(), points.end(), "13"), 3);
    EXPECT_EQ(points.back(), "14");
    EXPECT_EQ(view->Named(NotiConst::UPDATE_SUCCEEDED),
              std::vector<std::string>{"Initializing the scene..."});
    EXPECT_EQ(ReadText(DataPath() + "lua/game.txt"), "print('v1')");
}

// The content server answers 503 for the main list only; the per-game lists still answer.
class MainListDownTest : public HotUpdateTest {
protected:
    tools::ContentServer::Options ServerOptions() override {
        auto o = HotUpdateTest::ServerOptions();
        // Only this path fails. The per-game lists keep succeeding between the main list's
        // attempts, which is the mix the two tests below depend on.
        o.failPath = "/AssetBundleInfo/files.txt";
        return o;
    }
    static Source WithGames() {
        Source s = Hall();
        s.games = {{"FishInfo", {{"fish/fish.txt", "fish"}}}, {"CardInfo", {{"c.txt", "card"}}}};
        return s;
    }
};

TEST_F(MainListDownTest, PerGameListsAnsweringDoNotKeepTheMainListFromFallingBack) {
    Publish(WithGames(), WithGames());
    engine->prefs().SetInt("isFistEnterGame", 1);
    CreateGameManager();
    ASSERT_TRUE(
        Pump([&] { return handOvers > 0 || RequestsOf("/AssetBundleInfo/files.txt") > 6; }, 2000));
    // The pump also ends after more than six main list requests, so an update that retries forever
    // fails here quickly instead of using up all its frames.
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/files.txt"), 3u);
    // Each attempt at the main list asks for the per-game lists again. Their successes must not
    // clear the main list's failure count, or it would never reach three.
    EXPECT_EQ(RequestsOf("/ALLMD5/FishInfoMD5.txt"), 3u);
    auto points = FunnelPoints();
    EXPECT_EQ(std::count(points.begin(), points.end(), "15"), 1);
    EXPECT_EQ(view->Named(NotiConst::UPDATE_SUCCEEDED),
              std::vector<std::string>{"Initializing the scene..."});
    EXPECT_EQ(ReadText(DataPath() + "lua/game.txt"), "print('v1')");
    EXPECT_EQ(gm->downLoadTimes, 0);
}

TEST_F(MainListDownTest, AMainListRetryLeavesTheWatchdogClockRunning) {
    Publish(WithGames(), WithGames());
    CreateGameManager();
    // Fifty seconds spent by the time the first main list fails; its retries are no progress.
    ASSERT_TRUE(Pump([&] { return RequestsOf("/AssetBundleInfo/files.txt") > 0; }));
    // Set once the first request has been seen, so a reset by any later retry would show as a
    // value below 50 at the end.
    gm->curDownlastTimes = 50;
    ASSERT_TRUE(Pump([&] { return handOvers > 0; }, 2000));
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/files.txt"), 3u);
    EXPECT_GE(gm->curDownlastTimes, 50.f);
    EXPECT_FALSE(LoggedStart("======下载超时失败"));
}

// The editor reads the device code from the installation's imei.txt.
class EditorUpdateTest : public HotUpdateTest {
protected:
    engine::RuntimePlatform Platform() override { return engine::RuntimePlatform::WindowsEditor; }
};

TEST_F(EditorUpdateTest, AnUnreadableImeiFileDoesNotStopTheUpdateBeforeLua) {
    Publish(Changed(), Changed());
    // A folder under the file's name: the path exists, but it cannot be read as a file.
    fs::create_directories(root / "install/imei.txt");
    engine->prefs().SetInt("isFistEnterGame", 1);
    CreateGameManager();
    ASSERT_TRUE(PumpUntilHandOver());
    auto points = FunnelPoints();
    for (const char* p : {"2", "12", "13", "14"})
        EXPECT_NE(std::find(points.begin(), points.end(), p), points.end()) << p;
    // With no readable code in the file, the points must carry the device's own identifier.
    for (const auto& p : EffectPoint::Sent())
        EXPECT_EQ(p.imei, engine->systemInfo().deviceUniqueIdentifier());
    EXPECT_EQ(ReadText(DataPath() + "lua/game.txt"), "print('v2')");
}

TEST_F(HotUpdateTest, AFailedDownloadShowsTheTipsAndFetchesNothingMoreUntilTheRetry) {
    Publish(Hall(), Changed());
    // This file comes before lua/game.txt in the list, so its failure has to keep the second one
    // from being requested.
    const fs::path first = root / "server/AssetBundleInfo/data/version.txt";
    const std::string kept = ReadText(first);
    fs::remove(first);
    CreateGameManager();
    ASSERT_TRUE(Pump([&] { return view->Count(NotiConst::UPDATE_TIPS) > 0; }));
    // A few more frames give a wrongly chained request the time to show up.
    engine->RunFrames(5, 0.02f);
    EXPECT_EQ(view->Named(NotiConst::UPDATE_TIPS),
              std::vector<std::string>{"Download resource failed,please try again."});
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/lua/game.txt"), 0u);
    EXPECT_TRUE(gm->downloadHandle.valid());
    EXPECT_EQ(handOvers, 0);
    EXPECT_TRUE(AppConst::isDownLoadSource);

    // The tip button starts over from the configuration and now downloads.
    tools::WriteText(first, kept);
    gm->curDownlastTimes = 12;
    // Not zero, so the check right after the click proves that the click itself clears it, before
    // any frame runs.
    gm->threadDownFailTime = 2;
    gm->ClickTipBtnReloadSource();
    EXPECT_EQ(gm->threadDownFailTime, 0);
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_EQ(ReadText(DataPath() + "data/version.txt"), "2");
    EXPECT_EQ(ReadText(DataPath() + "lua/game.txt"), "print('v2')");
    // The configuration is fetched once by each run, so the retry did not simply carry on with the
    // failed file.
    EXPECT_EQ(RequestsOf("/WebConfig.xml"), 2u);
}

TEST_F(HotUpdateTest, ADownloadThatDoesNotMatchItsListEntryFails) {
    Publish(Hall(), Changed());
    // Same size, other bytes: what a broken proxy or a half-updated server would serve.
    tools::WriteText(root / "server/AssetBundleInfo/data/version.txt", "X");
    CreateGameManager();
    ASSERT_TRUE(Pump([&] { return view->Count(NotiConst::UPDATE_TIPS) > 0; }));
    EXPECT_EQ(view->Named(NotiConst::UPDATE_TIPS),
              std::vector<std::string>{"Download resource failed,please try again."});
    // The run never reached its commit: the installed file stays, the bad body is gone.
    EXPECT_EQ(ReadText(DataPath() + "data/version.txt"), Hall().hall["data/version.txt"]);
    const std::string staged = DataPath() + GenerationSwitch::kStaging + "data/version.txt";
    EXPECT_FALSE(fs::exists(staged));
    EXPECT_FALSE(fs::exists(SafeFile::TempName(staged)));
    // The next file's request, chained after the bad one, never left and left no file behind.
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/lua/game.txt"), 0u);
    EXPECT_FALSE(
        fs::exists(SafeFile::TempName(DataPath() + GenerationSwitch::kStaging + "lua/game.txt")));
    EXPECT_EQ(handOvers, 0);
}

// Adds three entries to an otherwise valid list: one that climbs out directly, one with an
// absolute path, and one that climbs out after entering a folder. They are skipped and logged, and
// the rest of the update goes on to its hand-over.
TEST_F(HotUpdateTest, ListPathsOutsideTheDataFolderAreRefused) {
    Publish(Hall(), Hall());
    const fs::path list = root / "server/AssetBundleInfo/files.txt";
    // An absolute path to a file that really exists, so overwriting it would be seen.
    const std::string victim = (root / "victim.txt").string();
    tools::WriteText(victim, "precious");
    std::string text = ReadText(list);
    text += "../escape.txt|00000000000000000000000000000000|3\n";
    text += victim + "|00000000000000000000000000000000|3\n";
    text += "a/../../up.txt|00000000000000000000000000000000|3\n";
    tools::WriteText(list, text);
    CreateGameManager();
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_TRUE(Logged("refused resource path: ../escape.txt"));
    EXPECT_TRUE(Logged("refused resource path: " + victim));
    EXPECT_EQ(ReadText(victim), "precious");
    EXPECT_FALSE(fs::exists(root / "persistent/escape.txt"));
    EXPECT_FALSE(fs::exists(root / "persistent/up.txt"));
    // The served files equal the installed ones, so a download count could come only from the
    // refused entries.
    EXPECT_EQ(view->Count(NotiConst::UPDATE_MESSAGE_FileCount), 0u);
}

// Only a whole ".." segment is refused, so "a..b/c" passes. Backslashes count as separators, and
// spaces around the dots don't hide them, as "a/ .. /b" shows. A single dot is allowed because it
// stays in the folder.
TEST(ResourceListRules, SafeRelativePaths) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {{"lua/a.vxb", true}, {"a..b/c", true},    {"", false},   {"/etc/passwd", false},
                 {"\\x", false},      {"C:/x", false},     {"..", false}, {"a/../b", false},
                 {"a\\..\\b", false}, {"a/ .. /b", false}, {"./a", true}};
    for (auto& c : cases) EXPECT_EQ(ResourceList::IsSafeRelative(c.path), c.safe) << c.path;
    // Only the end of the path is trimmed. The leading space is kept as part of the name.
    EXPECT_EQ(ResourceList::LocalPath("/d/", " a/b.txt \r"), "/d/ a/b.txt");
    // An empty result means refused or blank, so callers must test for it before using the path.
    EXPECT_EQ(ResourceList::LocalPath("/d/", "../x"), "");
    EXPECT_EQ(ResourceList::LocalPath("/d/", "   "), "");
}

TEST(ResourceListRules, LinesFieldsAndSizes) {
    // The empty piece after the last line break counts here: "a", "b" and "". Progress by line
    // position depends on that count.
    EXPECT_EQ(ResourceList::SplitLines("a\nb\n").size(), 3u);
    // Here "\r\n", "\r" and "\n" each end one line and the final break adds none, so the result is
    // "a", "b" and "c".
    EXPECT_EQ(ResourceList::ReadAllLines("a\r\nb\rc\n").size(), 3u);
    auto r = ResourceList::Parse("x/y.txt| abc |12\r");
    EXPECT_EQ(r.fields, 3u);
    EXPECT_EQ(r.path, "x/y.txt");
    EXPECT_EQ(ResourceList::Trim(r.md5), "abc");
    int64_t n = 0;
    // The carriage return left by a Windows line ending does not spoil the size, but a letter
    // after the digits or an empty field does.
    EXPECT_TRUE(ResourceList::ParseSize(r.size, n));
    EXPECT_EQ(n, 12);
    EXPECT_FALSE(ResourceList::ParseSize("12a", n));
    EXPECT_FALSE(ResourceList::ParseSize("", n));
}

TEST(SafeFileWrites, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir / "f.txt";
    ASSERT_TRUE(SafeFile::Write(path, std::vector<uint8_t>{'o', 'l', 'd'}));
    // The temporary file must be gone after a successful write, so none is left beside the real
    // one.
    EXPECT_FALSE(fs::exists(SafeFile::TempName(path)));
    // The temporary name is taken by a folder: the write fails before touching the file.
    fs::create_directories(SafeFile::TempName(path));
    std::string error;
    // The new content is much longer than the old, so even a partial overwrite would show in the
    // final comparison.
    EXPECT_FALSE(SafeFile::Write(path, std::vector<uint8_t>(1000, 'n'), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadText(path), "old");
}

}  // namespace
}  // namespace hu
