/*
 * Holds the single process-wide copy of the shell's settings, with the values they have before any
 * configuration is applied. The fields are plain static variables without a lock or a change
 * notice, and FrameworkRoot uses AppName as it is at the time of the call. Reset repeats the
 * initial values by hand, so a new or changed default has to be written in both places.
 */
#include "core/AppConst.h"

#include "engine/core/Engine.h"

namespace lumora {
namespace {
constexpr const char* kInitialAppName = "Lumora";
}

int AppConst::DebugMode = 0;
bool AppConst::LuaByteMode = false;
bool AppConst::LuaBundleMode = false;
int AppConst::GameFrameRate = 30;
std::string AppConst::AppName = kInitialAppName;
bool AppConst::UpdateMode = true;
std::string AppConst::LuaTempDir = "Lua/";
// Built from the constant, so it starts as "Lumora_" without depending on AppName being
// constructed first.
std::string AppConst::AppPrefix = std::string(kInitialAppName) + "_";
std::string AppConst::AssetDir = "StreamingAssets";
std::string AppConst::MianAssetBundleInfo = "AssetBundleInfo";
std::string AppConst::MianCtrlName = "MainCtrl";
std::string AppConst::Global_UI = "Global_UI";
std::string AppConst::SoundBundleName = "sound";
std::string AppConst::CommonSoundBundleName = "sound";
std::string AppConst::Key;
std::string AppConst::WebUrl;
std::string AppConst::WebUrl1;
std::string AppConst::WebUrl2;
std::string AppConst::UserId;
std::string AppConst::SocketAddress;
int AppConst::SocketPort = 0;
std::string AppConst::luaAsset = "http://127.0.0.1/main.vxb";
std::string AppConst::luaAssetSha256;
std::string AppConst::DebugAddress = "127.0.0.1";
std::string AppConst::Channel_id_CS = "1";
std::string AppConst::ConfigUrl = "http://127.0.0.1/PC/WinGameLoadFile.xml";
std::string AppConst::CurVersion = "v1.0.0";
std::string AppConst::BulidSvnVer = "SvnVer: 0";
bool AppConst::isNeedToDown = false;
std::string AppConst::DownloadUrl = "http://127.0.0.1/html/lb.apk";
bool AppConst::isDownLoadSource = false;
// Three parts joined by "|": a notice text, an address and "0". Code that splits the text finds
// three parts even before a configuration is in.
std::string AppConst::VerUrl = "每日五億累積大獎，24小時在線客服|http://127.0.0.1/|0";
std::string AppConst::LoadAssetBundlePath;
std::string AppConst::gameLuauseStr1;
std::string AppConst::gameLuauseStr2;
std::string AppConst::LoginUrl1;
std::string AppConst::LoginUrl2;
std::string AppConst::LoginUrl3;
std::string AppConst::LoginUrl4;
std::string AppConst::LoginUrl5;
std::string AppConst::LoginUrl6;
std::string AppConst::AdUrl;

// With a data path of "/data" and the initial name this gives "/data/Lumora"; the name's case is
// kept.
std::string AppConst::FrameworkRoot(engine::Engine& e) {
    return e.application().dataPath() + "/" + AppName;
}

// Assigns to the existing variables, so pointers to them, such as those registered for scripts,
// stay valid. A field left out here would carry its value from one test into the next.
void AppConst::Reset() {
    DebugMode = 0;
    LuaByteMode = false;
    LuaBundleMode = false;
    GameFrameRate = 30;
    AppName = kInitialAppName;
    UpdateMode = true;
    LuaTempDir = "Lua/";
    AppPrefix = std::string(kInitialAppName) + "_";
    AssetDir = "StreamingAssets";
    MianAssetBundleInfo = "AssetBundleInfo";
    MianCtrlName = "MainCtrl";
    Global_UI = "Global_UI";
    SoundBundleName = "sound";
    CommonSoundBundleName = "sound";
    Key.clear();
    WebUrl.clear();
    WebUrl1.clear();
    WebUrl2.clear();
    UserId.clear();
    SocketAddress.clear();
    SocketPort = 0;
    luaAsset = "http://127.0.0.1/main.vxb";
    luaAssetSha256.clear();
    DebugAddress = "127.0.0.1";
    Channel_id_CS = "1";
    ConfigUrl = "http://127.0.0.1/PC/WinGameLoadFile.xml";
    CurVersion = "v1.0.0";
    BulidSvnVer = "SvnVer: 0";
    isNeedToDown = false;
    DownloadUrl = "http://127.0.0.1/html/lb.apk";
    isDownLoadSource = false;
    VerUrl = "每日五億累積大獎，24小時在線客服|http://127.0.0.1/|0";
    LoadAssetBundlePath.clear();
    gameLuauseStr1.clear();
    gameLuauseStr2.clear();
    LoginUrl1.clear();
    LoginUrl2.clear();
    LoginUrl3.clear();
    LoginUrl4.clear();
    LoginUrl5.clear();
    LoginUrl6.clear();
    AdUrl.clear();
}

}  // namespace lumora
