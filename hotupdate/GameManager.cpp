/*
 * Starts the hot update, watches over it and ends it with the hand-over to Lua. Start repairs the
 * data folder, then either hands over at once or starts the fetch routine, whose later steps lead
 * to OnResourceInited. FixedUpdate runs a watchdog over the same routines: they share
 * curDownlastTimes as the stall clock, threadDownFailTime as the failure count and the coroutine
 * handles. The watchdog stands down once `initialize` is set.
 */
#include "hotupdate/GameManager.h"

#include <stdexcept>

#include "bridges/EffectPoint.h"
#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/Message.h"
#include "core/NotiConst.h"
#include "core/ShellContext.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "hotupdate/DownloadUrlManager.h"
#include "hotupdate/WebConfig.h"
#include "luahost/LuaHandOver.h"

namespace lumora {
namespace {

using engine::Debug;

// An empty function means the normal Lua hand-over. The slot is one static for the process, so it
// applies to every GameManager.
GameManager::HandOver& HandOverSlot() {
    static GameManager::HandOver h;
    return h;
}

}  // namespace

// Without a shell the message is dropped. With a shell but no facade it goes straight to the
// controller, so messages also get through when no facade exists.
void SendUpdateMessage(engine::Engine& e, const char* name, engine::Value body) {
    auto* shell = ShellContext::Of(e);
    if (!shell) return;
    if (AppFacade* f = shell->facade()) {
        f->SendMessageCommand(name, std::move(body));
        return;
    }
    Message m(name, std::move(body));
    shell->controller().ExecuteCommand(m);
}

const char* Bilingual(engine::Engine& e, const char* zh, const char* en) {
    return Util::CurSystemLanguage(e) == 1 ? zh : en;
}

void SendFunnelPoint(engine::Engine& e, const char* pointType) {
    if (e.prefs().GetInt("isFistEnterGame") != 1) return;
    EffectPoint::Instance()->SendEffectPoint(e, pointType, "");
}

std::string GameManager::DataFolder() {
    return Util::DataPath(engine());
}

void GameManager::SetHandOver(HandOver h) {
    HandOverSlot() = std::move(h);
}

void GameManager::Start() {
    downLoadTimes = 0;
    m_mainListFailures = 0;
    initialize = false;
    threadDownFailTime = 0;

    Debug::Log("GameManager.Init()---->>> start");
    {
        // Before anything reads the content: a commit a killed run left is finished, and a
        // generation that keeps failing to start goes back to the previous one.
        const std::string root = Util::DataPath(engine());
        m_switch.setKillAtStep(settings.testKillAtStep);
        m_switch.Recover(root);
        m_switch.RollBackIfFailing(root, settings.rollbackBoots);
    }
    if (auto* go = gameObject()) {
        engine::Transform* root = go->transform()->root();
        engine().DontDestroyOnLoad(root ? *root->gameObject() : *go);
    }
    // The panel manager is optional here (a stand-in until it is built): skipped when absent.
    if (auto panels = Facade::FindManager(enginePtr(), ManagerName::Panel)) {
        // The panel is reached through reflection, by type name and method name. A panel manager
        // without OpenUpdatePanel is passed over, and an exception from it is logged so that the
        // update still starts.
        const engine::ClassInfo* cls = engine::Registry::Instance().Find(panels->TypeName());
        if (cls && cls->FindMethod("OpenUpdatePanel")) {
            try {
                engine::Registry::Instance().Invoke(panels.get(), "OpenUpdatePanel", {});
            } catch (const std::exception& e) {
                Debug::LogError(std::string("OpenUpdatePanel: ") + e.what());
            }
        }
    }
    engine().profile().sleepTimeout = engine::SleepTimeout::NeverSleep;
    engine().setTargetFrameRate(AppConst::GameFrameRate);
    engine().application().setTargetFrameRate(AppConst::GameFrameRate);

    // Above 1, neither the fetch nor the download is started here: the hand-over runs directly
    // inside Start.
    if (AppConst::DebugMode > 1) {
        OnResourceInited();
        ReadDeveloperSystemFile();
    } else {
        fetchHandle = StartCoroutine(ToGetGameLoadFile());
    }

    SendFunnelPoint(engine(), "2");
    Debug::Log("GameManager.Init()---->>> end");
}

// The line positions differ from those in ApplySystemFile. Each value has its own size check, so a
// short file sets only what it holds: with four lines, ConfigUrl and Channel_id_CS change while
// CurVersion and BulidSvnVer keep their values.
void GameManager::ReadDeveloperSystemFile() {
    const std::string path = Util::FilePath(engine(), "sysConfig.vxb", "*.vxb");
    if (path.empty()) return;
    std::string text = Util::GetFileText(path);
    if (text.empty()) return;
    std::vector<uint8_t> bytes(text.begin(), text.end());
    Scrambler::DecodeInPlace(bytes);
    auto lines = WebConfig::SystemLines(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (lines.size() > 0) AppConst::ConfigUrl = lines[0];
    if (lines.size() > 3) AppConst::Channel_id_CS = lines[3];
    if (lines.size() > 4) AppConst::CurVersion = lines[4];
    if (lines.size() > 5) AppConst::BulidSvnVer = lines[5];
}

int GameManager::GetCurGameVersion(const std::string& version) {
    std::string digits = WebConfig::Remove(WebConfig::Remove(version, "."), "v");
    int v = 0;
    // GetWebConfig catches this exception and counts it as a failed attempt.
    if (!WebConfig::ParseInt(digits, v))
        throw std::invalid_argument("not a version: \"" + version + "\"");
    return v;
}

std::string GameManager::GetGameConfigJsonString() {
    return DownloadUrlManager::Instance().GetJsonString();
}

// Clearing the handle makes a second call do nothing, and lets code that tests the handle see that
// no routine is held.
void GameManager::Stop(engine::Coroutine& handle) {
    if (handle.valid()) StopCoroutine(handle);
    handle = {};
}

// The held routine is stopped first, so a repeated call replaces the fetch instead of running a
// second one beside it. StartUpdate and StartDownload work the same way.
void GameManager::StartFetch() {
    Stop(fetchHandle);
    fetchHandle = StartCoroutine(ToGetGameLoadFile());
}

void GameManager::StartUpdate() {
    Stop(updateHandle);
    updateHandle = StartCoroutine(OnUpdateResource());
}

void GameManager::StartDownload() {
    Stop(downloadHandle);
    downloadHandle = StartCoroutine(OnDownloadDate());
}

void GameManager::ClickTipBtnReloadSource() {
    // The handles go with their routines: a stopped download that still counted as held would
    // keep the retried update from downloading anything.
    Stop(updateHandle);
    Stop(fetchHandle);
    Stop(downloadHandle);
    // Both counters go back to zero, so a retry by hand gets the full waiting time and the full
    // number of attempts.
    curDownlastTimes = 0;
    threadDownFailTime = 0;
    StartFetch();
}

void GameManager::OnResourceInited() {
    // The update's last step: a failing entry script is logged here, and the watchdog, still
    // running without `initialize`, starts the chain again later.
    const std::string root = Util::DataPath(engine());
    // Counted before any entry script runs, so a run that dies during the hand-over still leaves
    // its mark for RollBackIfFailing at the next Start.
    m_switch.CountBoot(root);
    try {
        // A replacement hand-over has to set `initialize` itself, otherwise the boot stays
        // unconfirmed and the watchdog keeps running.
        if (auto& h = HandOverSlot()) {
            engine::Debug::LogWarning("OnResourceInited");
            h(*this);
        } else {
            LuaHandOver::OnResourceInited(engine(), initialize);
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("OnResourceInited: ") + e.what());
    }
    if (initialize) m_switch.Confirm(root);
}

void GameManager::OnInitialize() {
    if (auto& h = HandOverSlot()) {
        h(*this);
        return;
    }
    LuaHandOver::OnInitialize(engine(), initialize);
}

void GameManager::FixedUpdate() {
    Watchdog();
}

void GameManager::Watchdog() {
    if (initialize || AppConst::isNeedToDown) return;
    // Progress elsewhere, such as each finished download, sets this clock back to zero. With the
    // default of 60 a value of exactly 60 still waits, and the first step that finds more than 60
    // acts.
    if (curDownlastTimes <= static_cast<float>(threadCheckPaceTime)) {
        curDownlastTimes += engine().time().deltaTime();
        return;
    }
    // The stall may be in any of the three routines, so all are stopped before the chain begins
    // again.
    Stop(downloadHandle);
    Stop(fetchHandle);
    Stop(updateHandle);
    ++threadDownFailTime;
    // Counting from zero with the default limit of 6, timeouts one to six restart the fetch and
    // the seventh tells the player. Failed fetches and parses raise the same counter, so fewer
    // timeouts may be enough.
    if (threadDownFailTime > threadDownFailMaxTime) {
        ConfigUrlIndex = 0;
        threadDownFailTime = 0;
        SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE,
                          Bilingual(engine(), "下载超时", "DownLoad TimeOut"));
        SendUpdateMessage(engine(), NotiConst::UPDATE_TIPS,
                          Bilingual(engine(), "资源获取失败，请检查网络连接并重新登录。",
                                    "Failed to obtain resources, please check the network "
                                    "connection and login again."));
        SendFunnelPoint(engine(), "16");
        return;
    }
    Debug::LogError("======下载超时失败===============:" + std::to_string(threadDownFailTime));
    // ConfigUrlIndex is left alone here, so the new fetch moves on to the next configuration URL
    // of the system file.
    StartFetch();
    curDownlastTimes = 0;
}

void GameManager::OnApplicationPause(bool paused) {
    LuaHandOver::OnApplicationPause(engine(), paused);
}

void GameManager::OnApplicationFocus(bool focused) {
    LuaHandOver::OnApplicationFocus(engine(), focused, loseFocusTime);
}

void GameManager::OnDestroy() {
    LuaHandOver::OnGameManagerDestroyed();
}

}  // namespace lumora
