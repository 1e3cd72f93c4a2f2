#include "HotUpdateFixture.h"

namespace hu {
namespace {

Source Installed() {
    Source s;
    s.hall = {
        {"lua/game.txt", "print('v1')"}, {"data/version.txt", "1"}, {"same.txt", "unchanged"}};
    s.games = {{"FishInfo", {{"fish/fish.txt", "fish v1"}}}};
    return s;
}

// Two changed files of 250 bytes each: a 500-byte update.
Source Served() {
    Source s = Installed();
    s.hall["lua/game.txt"] = std::string(250, 'g');
    s.hall["data/version.txt"] = std::string(250, 'v');
    return s;
}

TEST_F(HotUpdateTest, FirstRunExtractsThenUpdatesChangedFilesThenHandsOver) {
    Publish(Installed(), Served());
    engine->prefs().SetInt("isFistEnterGame", 1);
    CreateGameManager();
    ASSERT_TRUE(PumpUntilHandOver());

    const std::string data = DataPath();
    EXPECT_EQ(engine->prefs().GetInt("isWriteLocal"), 1);
    EXPECT_EQ(ReadText(data + "lua/game.txt"), std::string(250, 'g'));
    EXPECT_EQ(ReadText(data + "data/version.txt"), std::string(250, 'v'));
    EXPECT_EQ(ReadText(data + "same.txt"), "unchanged");
    EXPECT_EQ(ReadText(data + "fish/fish.txt"), "fish v1");
    EXPECT_TRUE(fs::exists(data + "FishInfo.txt"));
    EXPECT_TRUE(fs::exists(data + "FishInfoMD5.txt"));
    EXPECT_FALSE(fs::exists(data + "GameLoadFile.xml"));
    EXPECT_EQ(handOvers, 1);
    EXPECT_TRUE(gm->initialize);
    EXPECT_FALSE(AppConst::isDownLoadSource);

    // Extraction: its step count, then one "Extracting resources" per main line (a blank last
    // line included) and per package.
    const auto counts = view->Named(NotiConst::UPDATE_MESSAGE_Count);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0], "6");  // 4 main lines (3 files + the blank last) + 2 package lines
    EXPECT_EQ(view->Count(NotiConst::UPDATE_MESSAGE), 5u);  // 4 main + 1 package
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE)[0], "Extracting resources");
    // The update: the server list's line count, the check of each file, the 500 bytes
    // announced as 1024, two files, their running byte total, then success.
    EXPECT_EQ(counts[1], "4");
    EXPECT_EQ(view->Count(NotiConst::SHOWTIPWORDS), 3u);
    EXPECT_EQ(view->Named(NotiConst::SHOWTIPWORDS)[0], "Checking update resource");
    EXPECT_EQ(counts[2], "1024");
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE_FileCount), std::vector<std::string>{"2"});
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE_FileSize),
              (std::vector<std::string>{"250", "500"}));
    EXPECT_EQ(view->Named(NotiConst::UPDATE_SUCCEEDED),
              std::vector<std::string>{"Initializing the scene..."});
    EXPECT_LT(view->IndexOf(NotiConst::UPDATE_MESSAGE), view->IndexOf(NotiConst::SHOWTIPWORDS));
    EXPECT_LT(view->IndexOf(NotiConst::SHOWTIPWORDS),
              view->IndexOf(NotiConst::UPDATE_MESSAGE_FileSize));

    // Only the two changed files were fetched from the server.
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/lua/game.txt"), 1u);
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/data/version.txt"), 1u);
    EXPECT_EQ(RequestsOf("/AssetBundleInfo/same.txt"), 0u);
    // Funnel points of the first run, in the order reached.
    EXPECT_EQ(FunnelPoints(), (std::vector<std::string>{"2", "12", "13", "14", "17"}));
    EXPECT_TRUE(Logged("GameManager.Init()---->>> start"));
    EXPECT_TRUE(Logged("正在解压资源...END..."));
    EXPECT_TRUE(Logged("OnResourceInited"));
}

TEST_F(HotUpdateTest, AllFilesMatchNoDownloadAndHandOverRightAfterTheComparison) {
    Publish(Installed(), Installed());
    engine->prefs().SetInt("isFistEnterGame", 3);  // a later launch: no funnel points
    CreateGameManager();
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_EQ(view->Named(NotiConst::UPDATE_SUCCEEDED),
              std::vector<std::string>{"Initializing the scene..."});
    EXPECT_EQ(view->Count(NotiConst::UPDATE_MESSAGE_FileCount), 0u);
    EXPECT_EQ(view->Count(NotiConst::UPDATE_MESSAGE_FileSize), 0u);
    EXPECT_EQ(view->IndexOf(NotiConst::UPDATE_SUCCEEDED) - 1,
              view->IndexOf(NotiConst::SHOWTIPWORDS) + 2);
    for (auto& p : RequestPaths())
        EXPECT_FALSE(p.starts_with("/AssetBundleInfo/") && p != "/AssetBundleInfo/files.txt") << p;
    EXPECT_TRUE(FunnelPoints().empty());
}

}  // namespace
}  // namespace hu
