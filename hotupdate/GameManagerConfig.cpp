// The configuration fetch: the packaged system file, the web configuration and its parse.
#include <pugixml.hpp>

#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "core/ExWWW.h"
#include "core/NotiConst.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "hotupdate/GameManager.h"
#include "hotupdate/SafeFile.h"
#include "hotupdate/WebConfig.h"

namespace lumora {
namespace {

using engine::Debug;
using engine::ThreadPriority;

// Shared by the fetch and the parse, so both report a final failure with the same words.
constexpr const char* kConfigFailedZh = "配置加载失败";
constexpr const char* kConfigFailedEn = "Configuration load failed";
constexpr const char* kConfigTipsZh = "获取配置文件失败，请检查网络连接并重新登录。";
constexpr const char* kConfigTipsEn =
    "Failed to obtain configuration file, please check network connection and login again.";

}  // namespace

// Expects the channel, the version and the build on the first three lines and the configuration
// URLs after them. Each successful call selects one URL and moves ConfigUrlIndex on, which is how
// repeated fetches rotate over the servers.
bool GameManager::ApplySystemFile(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        Debug::LogError("sysConfig.vxb is empty");
        return false;
    }
    // Decoding overwrites its buffer, so it works on a copy of the caller's bytes.
    std::vector<uint8_t> plain = bytes;
    Scrambler::DecodeInPlace(plain);
    auto lines = WebConfig::SystemLines(
        std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.size() < 3) {
        Debug::LogError("sysConfig.vxb holds " + std::to_string(lines.size()) +
                        " lines, at least 4 needed");
        return false;
    }
    AppConst::Channel_id_CS = lines[0];
    AppConst::CurVersion = lines[1];
    AppConst::BulidSvnVer = lines[2];
    // Six URL lines; a file with fewer rotates over the ones it has.
    const int urls = static_cast<int>(std::min<size_t>(6, lines.size() - 3));
    if (urls == 0) {
        Debug::LogError("sysConfig.vxb holds no configuration URL");
        return false;
    }
    // With five lines there are two URLs: index 0 takes lines[3], index 1 takes lines[4], and
    // index 2 is out of range and wraps to 0.
    if (ConfigUrlIndex > 5 || ConfigUrlIndex >= urls || ConfigUrlIndex < 0) ConfigUrlIndex = 0;
    AppConst::ConfigUrl = lines[3 + ConfigUrlIndex];
    ++ConfigUrlIndex;
    return true;
}

// StartFetch stops the fetch handle itself. threadDownFailTime is deliberately kept, because the
// callers use it to limit these restarts; only the stall clock starts afresh.
void GameManager::RestartFetchAfterFailure() {
    Stop(updateHandle);
    Stop(downloadHandle);
    curDownlastTimes = 0;
    StartFetch();
}

// Runs in three steps: read the system file for the URL, get the configuration, then save it
// decoded for GetWebConfig. A failure of the first step is only logged, and the routine goes on
// with the ConfigUrl already set.
engine::Routine GameManager::ToGetGameLoadFile() {
    // The packaged system file: channel, version, build and the configuration URLs.
    {
        const std::string packaged = Util::AppContentPathWWW(engine()) + "sysConfig.vxb";
        auto sys = ExWWW::WWW(engine(), AppConst::DebugMode == 0
                                            ? packaged
                                            : Util::LocalPathForWWW(engine(), "sysConfig.vxb"));
        co_await sys;
        // In debug modes the local copy is tried first, and the packaged file stands in when it
        // cannot be read.
        if (AppConst::DebugMode > 0 && !sys->succeeded()) {
            sys = ExWWW::WWW(engine(), packaged);
            co_await sys;
        }
        if (sys->succeeded())
            ApplySystemFile(sys->bytes());
        else
            Debug::LogError(sys->error());
    }

    std::shared_ptr<engine::WebRequest> config;
    // A packaged WebConfig.xml takes the place of the download in debug modes. If it is missing,
    // `config` stays null and the network is used.
    if (AppConst::DebugMode > 0) {
        auto local = ExWWW::WWW(engine(), Util::AppContentPathWWW(engine()) + "WebConfig.xml");
        co_await local;
        if (local->succeeded()) config = local;
    }
    if (!config) {
        Debug::Log("configUrl:" + AppConst::ConfigUrl);
        config = ExWWW::WWW(engine(), AppConst::ConfigUrl, ThreadPriority::High);
        co_await config;
    }

    if (config->succeeded()) {
        SendFunnelPoint(engine(), "12");
        // The local debug copy takes this path too, so it goes through the same decoding as a
        // downloaded one.
        std::vector<uint8_t> bytes = config->bytes();
        if (!bytes.empty()) Scrambler::DecodeInPlace(bytes);
        const std::string path = Util::DataPath(engine()) + "GameLoadFile.xml";
        SafeFile::CreateFolder(Util::DataPath(engine()));
        std::string error;
        // A file that cannot be written fails the parse below, which counts the attempt.
        if (!SafeFile::Write(path, bytes, error)) Debug::LogError("GameLoadFile.xml: " + error);
        GetWebConfig(path);
        co_return;
    }

    Debug::LogError("当前获取不到配置文件" + config->error());
    // This case neither counts a failure nor restarts the fetch. The next attempt comes from the
    // watchdog or from ClickTipBtnReloadSource.
    if (Util::CheckNetWork(engine()) == 1) {
        SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE,
                          Bilingual(engine(), "网络中断", "NetWork Off"));
        SendUpdateMessage(engine(), NotiConst::UPDATE_TIPS,
                          Bilingual(engine(), "资源获取失败，请检查网络连接并重新登录。",
                                    "Failed to obtain resources, please check the network "
                                    "connection and login again."));
        co_return;
    }
    ++threadDownFailTime;
    // The test is stricter than the watchdog's: from zero with a limit of 6, failures one to five
    // restart the fetch and the sixth reports to the player.
    if (threadDownFailTime < threadDownFailMaxTime) {
        Debug::LogError("当前获取不到配置文件");
        RestartFetchAfterFailure();
    } else {
        // The next attempt begins with a fresh count and the first URL.
        threadDownFailTime = 0;
        ConfigUrlIndex = 0;
        SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE,
                          Bilingual(engine(), kConfigFailedZh, kConfigFailedEn));
        SendUpdateMessage(engine(), NotiConst::UPDATE_TIPS,
                          Bilingual(engine(), kConfigTipsZh, kConfigTipsEn));
    }
    Debug::LogError("IEnumerator ToGetGameLoadFile()-----------error.");
}

// Errors from the parse, from Apply, from either version string and from CheckExtractResource end
// in the one catch block, so each counts as a failed attempt.
void GameManager::GetWebConfig(const std::string& path) {
    try {
        Debug::Log("IEnumerator ToGetGameLoadFile()-----------" + path);
        pugi::xml_document doc;
        pugi::xml_parse_result loaded = doc.load_file(path.c_str());
        if (!loaded) throw WebConfigError(std::string("GameLoadFile.xml: ") + loaded.description());
        const std::string latest = WebConfig::Apply(doc, xmlAbName);
        // Reached only when Apply succeeded; after a failure the file stays until the next fetch
        // writes over it.
        SafeFile::Delete(path);
        Debug::Log("IEnumerator ToGetGameLoadFile()-----------ok.2");
        // An installed "v1.0.9" gives 109 and a latest "v1.0.10" gives 1010, so the player is
        // asked to download the new version and the resource update is not entered. Equal versions
        // go on to the update.
        if (GetCurGameVersion(AppConst::CurVersion) < GetCurGameVersion(latest)) {
            Debug::Log("更新版本");
            SendUpdateMessage(
                engine(), NotiConst::NEWVERSION_TIPS,
                Bilingual(engine(), "为了更好的游戏体验，请下载最新版本。",
                          "For better game experience, please download the latest version..."));
        } else {
            CheckExtractResource();
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("GetWebConfig: ") + e.what());
        // The same counter as for failed fetches: three of those followed by three bad files reach
        // the default limit of 6.
        ++threadDownFailTime;
        if (threadDownFailTime < threadDownFailMaxTime) {
            Debug::LogError("当前获取不到配置文件");
            RestartFetchAfterFailure();
        } else {
            SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE,
                              Bilingual(engine(), kConfigFailedZh, kConfigFailedEn));
            SendUpdateMessage(engine(), NotiConst::UPDATE_TIPS,
                              Bilingual(engine(), kConfigTipsZh, kConfigTipsEn));
        }
    }
}

}  // namespace lumora
