#include <gtest/gtest.h>

#include "core/AppConst.h"
#include "core/Env.h"
#include "core/ManagerName.h"
#include "core/NotiConst.h"

using namespace lumora;

TEST(AppConst, InitialValues) {
    AppConst::Reset();
    EXPECT_EQ(AppConst::DebugMode, 0);
    EXPECT_FALSE(AppConst::LuaByteMode);
    EXPECT_FALSE(AppConst::LuaBundleMode);
    EXPECT_EQ(AppConst::GameFrameRate, 30);
    EXPECT_EQ(AppConst::AppName, "Lumora");
    EXPECT_TRUE(AppConst::UpdateMode);
    EXPECT_EQ(AppConst::LuaTempDir, "Lua/");
    EXPECT_EQ(AppConst::AppPrefix, "Lumora_");
    EXPECT_EQ(AppConst::AssetDir, "StreamingAssets");
    EXPECT_EQ(AppConst::MianAssetBundleInfo, "AssetBundleInfo");
    EXPECT_EQ(AppConst::MianCtrlName, "MainCtrl");
    EXPECT_EQ(AppConst::Global_UI, "Global_UI");
    EXPECT_EQ(AppConst::SoundBundleName, "sound");
    EXPECT_EQ(AppConst::CommonSoundBundleName, "sound");
    for (auto* s : {&AppConst::Key, &AppConst::WebUrl, &AppConst::WebUrl1, &AppConst::WebUrl2,
                    &AppConst::UserId, &AppConst::SocketAddress, &AppConst::LoadAssetBundlePath,
                    &AppConst::gameLuauseStr1, &AppConst::gameLuauseStr2, &AppConst::LoginUrl1,
                    &AppConst::LoginUrl2, &AppConst::LoginUrl3, &AppConst::LoginUrl4,
                    &AppConst::LoginUrl5, &AppConst::LoginUrl6, &AppConst::AdUrl})
        EXPECT_EQ(*s, "");
    EXPECT_EQ(AppConst::SocketPort, 0);
    EXPECT_TRUE(AppConst::luaAsset.starts_with("http://127.0.0.1"));
    EXPECT_TRUE(AppConst::luaAsset.ends_with("/main.vxb"));
    EXPECT_EQ(AppConst::Channel_id_CS, "1");
    EXPECT_TRUE(AppConst::ConfigUrl.starts_with("http://127.0.0.1"));
    EXPECT_TRUE(AppConst::ConfigUrl.ends_with("/PC/WinGameLoadFile.xml"));
    EXPECT_EQ(AppConst::CurVersion, "v1.0.0");
    EXPECT_EQ(AppConst::BulidSvnVer, "SvnVer: 0");
    EXPECT_FALSE(AppConst::isNeedToDown);
    EXPECT_TRUE(AppConst::DownloadUrl.ends_with("/html/lb.apk"));
    EXPECT_FALSE(AppConst::isDownLoadSource);
    EXPECT_TRUE(AppConst::VerUrl.starts_with("每日五億累積大獎，24小時在線客服|"));
    EXPECT_TRUE(AppConst::VerUrl.ends_with("|0"));
    EXPECT_EQ(AppConst::TimerInterval, 1);
}

TEST(AppConst, AppPrefixKeepsTheInitialName) {
    AppConst::Reset();
    AppConst::AppName = "OtherHall";
    EXPECT_EQ(AppConst::AppPrefix, "Lumora_");
    AppConst::Reset();
}

TEST(AppConst, FrameworkRootIsUnderTheDataPath) {
    auto p = engine::PlatformProfile::ForPlatform(engine::RuntimePlatform::LinuxPlayer, "/srv/x");
    Env::Install(p);
    AppConst::AppName = "Hall";
    EXPECT_EQ(AppConst::FrameworkRoot(), "/srv/x/Data/Hall");
    AppConst::Reset();
    Env::Reset();
}

TEST(Names, ManagerAndMessageNames) {
    EXPECT_STREQ(ManagerName::Lua, "LuaManager");
    EXPECT_STREQ(ManagerName::Game, "GameManager");
    EXPECT_STREQ(ManagerName::Sound, "SoundManager");
    EXPECT_STREQ(ManagerName::Panel, "PanelManager");
    EXPECT_STREQ(ManagerName::Scene, "SceneLoadManager");
    EXPECT_STREQ(ManagerName::Network, "NetworkManager");
    EXPECT_STREQ(ManagerName::Resource, "ResourceManager");
    EXPECT_STREQ(ManagerName::TPManager, "TPAtlasManager");
    EXPECT_STREQ(ManagerName::Fps, "Fps");
    EXPECT_STREQ(ManagerName::Debug, "Debug");
    EXPECT_STREQ(ManagerName::PayCallback, "PayCallback");
    EXPECT_STREQ(NotiConst::START_UP, "StartUp");
    EXPECT_STREQ(NotiConst::UPDATE_SUCCEEDED, "UpdateSucceed");
    EXPECT_STREQ(NotiConst::UPDATE_MESSAGE_Count, "UpdateMessageCount");
    EXPECT_STREQ(NotiConst::UPDATE_MESSAGE_FileCount, "UpdateMessageFileCount");
    EXPECT_STREQ(NotiConst::SHOWTIPWORDS, "ShowTipWords");
}
