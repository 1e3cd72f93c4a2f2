#pragma once

#include <string>

namespace lumora::engine {
class Engine;
}

namespace lumora {

// The application-wide configuration record. Every field is readable and writable by scripts;
// the start-up chain, the hot update and the web configuration fill most of them.
struct AppConst {
    static int DebugMode;
    static bool LuaByteMode;
    static bool LuaBundleMode;
    static int GameFrameRate;
    static std::string AppName;
    static bool UpdateMode;
    static std::string LuaTempDir;
    // The initial AppName + "_", fixed before Main renames the application (saved volume keys
    // must not move when the project name changes).
    static std::string AppPrefix;
    static std::string AssetDir;
    static std::string MianAssetBundleInfo;
    static std::string MianCtrlName;
    static std::string Global_UI;
    static std::string SoundBundleName;
    static std::string CommonSoundBundleName;
    static std::string Key;
    static std::string WebUrl;
    static std::string WebUrl1;
    static std::string WebUrl2;
    static std::string UserId;
    static std::string SocketAddress;
    static int SocketPort;
    static std::string luaAsset;
    // SHA-256 (hex) the chunk at luaAsset must have before the debug console runs it.
    static std::string luaAssetSha256;
    // The debug console's connect address when "ip.txt" gives none.
    static std::string DebugAddress;
    static std::string Channel_id_CS;
    static std::string ConfigUrl;
    static std::string CurVersion;
    static std::string BulidSvnVer;
    static bool isNeedToDown;
    static std::string DownloadUrl;
    static bool isDownLoadSource;
    static std::string VerUrl;
    static std::string LoadAssetBundlePath;
    static std::string gameLuauseStr1;
    static std::string gameLuauseStr2;
    static std::string LoginUrl1;
    static std::string LoginUrl2;
    static std::string LoginUrl3;
    static std::string LoginUrl4;
    static std::string LoginUrl5;
    static std::string LoginUrl6;
    static std::string AdUrl;
    static constexpr int TimerInterval = 1;

    // The engine's application data path + "/" + AppName.
    static std::string FrameworkRoot(engine::Engine& e);

    // Every field back to its initial value (tests).
    static void Reset();
};

}  // namespace lumora
