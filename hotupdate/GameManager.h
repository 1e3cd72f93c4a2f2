#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/reflect/Value.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "engine/web/WebRequest.h"
#include "hotupdate/ContentStore.h"
#include "hotupdate/DownLoadFiles.h"
#include "hotupdate/GenerationSwitch.h"
#include "hotupdate/ListVerifier.h"
#include "hotupdate/UpdateSettings.h"

namespace lumora {

// The hot update: reads the packaged system file, fetches and parses the web configuration,
// extracts the packaged content on the first run, brings the data folder in line with the
// content server and then hands over to Lua. A watchdog in every physics step restarts the
// chain when nothing has progressed for threadCheckPaceTime seconds.
class GameManager : public Manager {
public:
    const char* TypeName() const override { return "GameManager"; }

    int threadCheckPaceTime = 60;
    int threadDownFailMaxTime = 6;
    bool initialize = false;
    int downLoadTimes = 0;
    int downLoadMaxTimes = 3;
    std::vector<DownLoadFiles> downloadFiles;
    float curDownlastTimes = 0;
    int threadDownFailTime = 0;
    std::vector<std::string> WebUrlList;
    std::vector<std::string> xmlAbName;
    int ConfigUrlIndex = 0;
    double loseFocusTime = 0;
    std::string loadingInfo;
    UpdateSettings settings = UpdateSettings::FromEnvironment();

    // The four routine handles: resource update, file download, configuration fetch, sub-game.
    engine::Coroutine updateHandle;
    engine::Coroutine downloadHandle;
    engine::Coroutine fetchHandle;
    engine::Coroutine signGameHandle;

    // --- Script surface ---
    void ClickTipBtnReloadSource();
    // "v1.0.10" -> 1010: every "." and "v" removed, the rest a decimal int. Throws
    // std::invalid_argument for anything else.
    static int GetCurGameVersion(const std::string& version);
    void CheckExtractResource();
    // Starts the download routine and keeps its handle (scripts' entry).
    void StartDownload();
    // Logs "OnResourceInited" and hands over; an error of the hand-over is logged here.
    void OnResourceInited();
    // The hand-over; an error in an entry script is raised to the caller.
    void OnInitialize();
    std::string GetGameConfigJsonString();
    void ClickTipBtnDownloadDate() {}
    // The on-demand update of one sub-game package; reports through "GlobalListener". A call
    // while another package updates is queued (each package once); a call for the package
    // updating now is answered by that run's report.
    void CheckExtractSignGameResource(const std::string& P);
    // Cancels the sub-game update and deletes its list file, so the next check compares the
    // whole package; the queued packages are dropped.
    void StopDownLoadCoroutine();
    void OnSignGameLoadFailOrSucess(bool ok);

    // --- Routines ---
    engine::Routine ToGetGameLoadFile();
    engine::Routine WriteLocalBytes();
    engine::Routine OnUpdateResource();
    engine::Routine OnDownloadDate();
    engine::Routine OnSignGameResource(std::string P);
    // Parses the configuration file at path and decides between the new-version prompt and the
    // update.
    void GetWebConfig(const std::string& path);

    // Replaces the Lua host's hand-over (LuaHandOver: search path, bundles, entry scripts,
    // Game.OnInitOK, then `initialize`) for tests; null restores it.
    using HandOver = std::function<void(GameManager&)>;
    static void SetHandOver(HandOver h);

    // --- Engine hooks ---
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    // The entry step; a retry of the main list passes false, since a retry that got nowhere is
    // no progress for the watchdog.
    void EnterUpdate(bool resetWatchdog);
    void StartFetch();
    void StartUpdate();
    void Stop(engine::Coroutine& handle);
    void RestartFetchAfterFailure();
    void ReadDeveloperSystemFile();
    bool ApplySystemFile(const std::vector<uint8_t>& bytes);
    void Watchdog();
    // The signature check of a fetched list; a refusal is logged with its cause.
    bool AcceptList(const std::string& name, const std::string& url,
                    const std::vector<uint8_t>& list, const engine::WebRequest& sig);

    // One file of the download window: its request, or none when a kept body was already whole.
    struct Fetch {
        std::shared_ptr<engine::WebRequest> request;
        bool whole = false;
        bool placed = false;   // already at its target (staged by an earlier run)
        bool chained = false;  // sent by the transfer thread once the file before it passed
        std::string asset;
    };
    // With `after`, the request goes out only once that one's file passed its check.
    Fetch StartFetchOf(const DownLoadFiles& record, bool resume,
                       const std::shared_ptr<engine::WebRequest>& after = nullptr);
    // Where a verified download of this record is renamed to.
    std::string TargetOf(const DownLoadFiles& record) const;
    // The atomic switch's commit of this run: the downloaded files and the staged list.
    bool CommitRun();

    // Failures of the main list alone: a per-game list that answers resets downLoadTimes, and
    // the main list must still reach its limit and fall back to the local list.
    int m_mainListFailures = 0;
    // The sub-game routine counts its own list failures as well: downLoadTimes is shared, and a
    // reset by another list must not keep a failing package retrying for ever.
    int m_signGameListFailures = 0;
    std::string m_signGamePackage;  // the package updating now, "" when none
    std::deque<std::string> m_signGameQueue;
    void StartSignGame(const std::string& P);
    void EndSignGame(bool ok);
    // This engine's Util::DataPath.
    std::string DataFolder();
    ContentStore m_store{[this] { return DataFolder(); }};
    ListVerifier m_verifier;
    GenerationSwitch m_switch{m_store};
    bool m_atomic = false;     // this run stages its files (settings.atomicSwitch at its start)
    std::string m_stagedList;  // MD5 of the list staged for the commit, "" when none
};

// Sends one update message to its receiver, the update panel, through the controller.
void SendUpdateMessage(engine::Engine& e, const char* name, engine::Value body);
// The Chinese text when the interface language is Chinese (code 1), the English one otherwise.
const char* Bilingual(engine::Engine& e, const char* zh, const char* en);
// A funnel point, sent only during the first run ("isFistEnterGame" is 1).
void SendFunnelPoint(engine::Engine& e, const char* pointType);
// The "UpdateSucceed" text.
const char* UpdateSucceededText(engine::Engine& e);

}  // namespace lumora
