#include "core/AppConst.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterAppConstClasses() {
    engine::ClassRegistrar<AppConst> reg{
        "AppConst", [](auto& c) {
            c.Static();
            c.StaticField("DebugMode", &AppConst::DebugMode);
            c.StaticField("LuaByteMode", &AppConst::LuaByteMode);
            c.StaticField("LuaBundleMode", &AppConst::LuaBundleMode);
            c.StaticField("GameFrameRate", &AppConst::GameFrameRate);
            c.StaticField("UpdateMode", &AppConst::UpdateMode);
            c.StaticField("SocketPort", &AppConst::SocketPort);
            c.StaticField("isNeedToDown", &AppConst::isNeedToDown);
            c.StaticField("isDownLoadSource", &AppConst::isDownLoadSource);
            c.StaticField("AppName", &AppConst::AppName);
            c.StaticField("LuaTempDir", &AppConst::LuaTempDir);
            c.StaticField("AppPrefix", &AppConst::AppPrefix);
            c.StaticField("AssetDir", &AppConst::AssetDir);
            c.StaticField("MianAssetBundleInfo", &AppConst::MianAssetBundleInfo);
            c.StaticField("MianCtrlName", &AppConst::MianCtrlName);
            c.StaticField("Global_UI", &AppConst::Global_UI);
            c.StaticField("SoundBundleName", &AppConst::SoundBundleName);
            c.StaticField("CommonSoundBundleName", &AppConst::CommonSoundBundleName);
            c.StaticField("Key", &AppConst::Key);
            c.StaticField("WebUrl", &AppConst::WebUrl);
            c.StaticField("WebUrl1", &AppConst::WebUrl1);
            c.StaticField("WebUrl2", &AppConst::WebUrl2);
            c.StaticField("UserId", &AppConst::UserId);
            c.StaticField("SocketAddress", &AppConst::SocketAddress);
            c.StaticField("luaAsset", &AppConst::luaAsset);
            c.StaticField("Channel_id_CS", &AppConst::Channel_id_CS);
            c.StaticField("ConfigUrl", &AppConst::ConfigUrl);
            c.StaticField("CurVersion", &AppConst::CurVersion);
            c.StaticField("BulidSvnVer", &AppConst::BulidSvnVer);
            c.StaticField("DownloadUrl", &AppConst::DownloadUrl);
            c.StaticField("VerUrl", &AppConst::VerUrl);
            c.StaticField("LoadAssetBundlePath", &AppConst::LoadAssetBundlePath);
            c.StaticField("gameLuauseStr1", &AppConst::gameLuauseStr1);
            c.StaticField("gameLuauseStr2", &AppConst::gameLuauseStr2);
            c.StaticField("LoginUrl1", &AppConst::LoginUrl1);
            c.StaticField("LoginUrl2", &AppConst::LoginUrl2);
            c.StaticField("LoginUrl3", &AppConst::LoginUrl3);
            c.StaticField("LoginUrl4", &AppConst::LoginUrl4);
            c.StaticField("LoginUrl5", &AppConst::LoginUrl5);
            c.StaticField("LoginUrl6", &AppConst::LoginUrl6);
            c.StaticField("AdUrl", &AppConst::AdUrl);
            c.StaticConst("TimerInterval", AppConst::TimerInterval);
            c.StaticProperty("FrameworkRoot", &AppConst::FrameworkRoot);
        }};
}

}  // namespace lumora
