// The resource update: per-game MD5 lists, the main list, the comparison and the downloads.
#include <algorithm>
#include <deque>

#include "content/Md5.h"
#include "content/ResourceList.h"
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

// Tells the panel twice, as a status line and as a tip asking for a new login. OnUpdateResource
// returns straight after each call, so the pass ends without a retry.
void SendNetworkOff(engine::Engine& e) {
    SendUpdateMessage(e, NotiConst::UPDATE_MESSAGE, Bilingual(e, "网络中断", "NetWork Off"));
    SendUpdateMessage(
        e, NotiConst::UPDATE_TIPS,
        Bilingual(
            e, "资源获取失败，请检查网络连接并重新登录。",
            "Failed to obtain resources, please check the network connection and login again."));
}

}  // namespace

const char* UpdateSucceededText(engine::Engine& e) {
    return Bilingual(e, "初始化场景。。。", "Initializing the scene...");
}

// Lets the verifier judge a downloaded list against its .sig response. A failed signature request
// is passed on as null, not as an empty signature, and the verifier decides. The name is the bare
// list name, such as files.txt; the url serves the log only. Callers ask only when the verifier is
// enabled and treat false like a failed download.
bool GameManager::AcceptList(const std::string& name, const std::string& url,
                             const std::vector<uint8_t>& list, const engine::WebRequest& sig) {
    const std::span<const uint8_t> sigBytes(sig.bytes());
    std::string why;
    if (m_verifier.Accept(name, list, sig.succeeded() ? &sigBytes : nullptr, m_store.index(), why))
        return true;
    Debug::LogError("refused list " + url + ": " + why);
    return false;
}

// Runs one update pass: extract on the first run, finish an interrupted commit, fetch the per-game
// lists, settle on a main list, compare it with the local files and queue what differs in
// downloadFiles. With nothing queued it commits and reports success itself; otherwise it starts
// OnDownloadDate. A failed main list may start a new pass through EnterUpdate(false).
engine::Routine GameManager::OnUpdateResource() {
    m_store.setUseIndex(settings.verifiedIndex);
    m_verifier.Configure(settings.publicKeyFile);
    m_atomic = settings.atomicSwitch;
    // Set again only once this run has staged its own list, so a value from an earlier run cannot
    // pass for it.
    m_stagedList.clear();
    if (engine().prefs().GetInt("isWriteLocal") != 1) co_await WriteLocalBytes();
    SendFunnelPoint(engine(), "13");

    const std::string root = Util::DataPath(engine());
    // A commit a killed run left is finished before anything looks at the files.
    m_switch.setKillAtStep(settings.testKillAtStep);
    if (!m_switch.Recover(root)) {
        SendUpdateMessage(engine(), NotiConst::UPDATE_TIPS,
                          Bilingual(engine(), "下载资源失败，请重试。",
                                    "Download resource failed,please try again."));
        co_return;
    }
    if (WebUrlList.empty()) {
        Debug::LogError("OnUpdateResource: no content server URL");
        co_return;
    }
    // Relies on RandomInt leaving out its upper bound: with 3 URLs the call is RandomInt(1, 4), a
    // is 1 to 3 and the index a - 1 is 0 to 2.
    const int a = Util::RandomInt(1, static_cast<int>(WebUrlList.size()) + 1);
    const std::string base = WebUrlList[a - 1];
    WebUrlList.erase(WebUrlList.begin() + (a - 1));

    // Per-game MD5 lists, from the primary server's content root.
    const std::string contentRoot =
        WebConfig::Remove(AppConst::WebUrl, AppConst::MianAssetBundleInfo + "/");
    // A copy, since xmlAbName is a member that could change while the loop is suspended at a
    // co_await.
    const std::vector<std::string> packages = xmlAbName;
    for (const std::string& P : packages) {
        if (!P.ends_with("Info")) {
            Debug::LogError("游戏配置错误：" + P);
            continue;
        }
        const std::string local = ResourceList::LocalPath(root, P + "MD5.txt");
        if (local.empty()) {
            Debug::LogError("refused package name: " + P);
            continue;
        }
        const std::string md5Url = contentRoot + "ALLMD5/" + P + "MD5.txt";
        auto list = ExWWW::WWW(engine(), md5Url, ThreadPriority::High);
        co_await list;
        bool listOk = list->succeeded();
        if (listOk && m_verifier.enabled()) {
            auto sig = ExWWW::WWW(engine(), md5Url + ".sig", ThreadPriority::High);
            co_await sig;
            listOk = AcceptList(P + "MD5.txt", md5Url, list->bytes(), *sig);
        }
        if (listOk) {
            downLoadTimes = 0;
            SafeFile::CreateFolder(root);
            std::string error;
            if (!m_store.Write(local, list->bytes(), error))
                Debug::LogError("write failed: " + error);
            continue;
        }
        // The count spans packages, and a success zeroes it. Counting from 0 with a limit of 3,
        // the first two failures in a row check the network and, unless that ends the run, go on
        // to the next package; the third zeroes the count and goes on unchecked.
        ++downLoadTimes;
        if (downLoadTimes >= downLoadMaxTimes) {
            downLoadTimes = 0;  // the local copy of this list stays as it is
        } else if (Util::CheckNetWork(engine()) == 1) {
            SendNetworkOff(engine());
            co_return;
        } else {
            Debug::LogError("游戏MD5文件缺失：" + P);
        }
    }

    // The main list.
    const std::string listUrl = base + "files.txt";
    Debug::Log("LoadUpdate---->>>" + listUrl);
    auto mainList = ExWWW::WWW(engine(), listUrl, ThreadPriority::High);
    co_await mainList;
    bool listOk = mainList->succeeded();
    if (listOk && m_verifier.enabled()) {
        auto sig = ExWWW::WWW(engine(), listUrl + ".sig", ThreadPriority::High);
        co_await sig;
        listOk = AcceptList("files.txt", listUrl, mainList->bytes(), *sig);
    }
    // A list whose generation was rolled back is not taken again: the restored local list is.
    bool skipped = false;
    // The digest of the whole list names the content version; it is compared with the skipped
    // version here and with the local list below.
    const std::string generation = listOk ? Md5Hex(mainList->bytes()) : std::string();
    // Without a local files.txt there is nothing restored to fall back on, so the server's list is
    // taken even if it is the skipped one.
    if (listOk && generation == m_switch.Skipped(root) && SafeFile::Exists(root + "files.txt")) {
        Debug::LogError("content version " + generation +
                        " skipped: it never reached Game.OnInitOK; the restored one is kept");
        skipped = true;
    }
    std::string text;
    if (!listOk) {
        ++downLoadTimes;
        ++m_mainListFailures;
        // downLoadTimes alone might not end the retries, because a per-game list that succeeds
        // zeroes it in each pass. With a limit of 3 and one good per-game list it reads 1, 1, 1
        // while m_mainListFailures reads 1, 2, 3, and the third pass stops retrying.
        if (std::max(downLoadTimes, m_mainListFailures) < downLoadMaxTimes) {
            if (Util::CheckNetWork(engine()) != 1)
                EnterUpdate(false);
            else
                SendNetworkOff(engine());
            co_return;
        }
        const std::string localList = root + "files.txt";
        if (!SafeFile::Exists(localList)) {
            // Nothing to compare against: stop here and leave the restart to the watchdog.
            downLoadTimes = 0;
            m_mainListFailures = 0;
            Debug::LogError("files.txt missing: no server list and no local list at " + localList);
            co_return;
        }
        text = ResourceList::Join(ResourceList::ReadAllLines(Util::GetFileText(localList)), "\n");
        SendFunnelPoint(engine(), "15");
    }
    downLoadTimes = 0;
    m_mainListFailures = 0;
    Debug::Log("dataPath---->>>" + root);
    SafeFile::CreateFolder(root);
    // Tested first because listOk is also true for a skipped list, and the next branch would then
    // write or stage it over the restored one.
    if (skipped) {
        text = ResourceList::Join(ResourceList::ReadAllLines(Util::GetFileText(root + "files.txt")),
                                  "\n");
    } else if (listOk) {
        std::string error;
        bool same = false;
        if (m_atomic) {
            // The list is part of the generation: it moves into place with its files.
            bool exists = false;
            same = m_store.Md5(root + "files.txt", exists) == generation;
            if (!same) {
                const std::string staged = root + GenerationSwitch::kStaging + "files.txt";
                SafeFile::CreateFolder(SafeFile::FolderOf(staged));
                if (m_store.Write(staged, mainList->bytes(), generation, error))
                    m_stagedList = generation;
                else
                    Debug::LogError("write failed: " + error);
            }
        } else if (!m_store.Write(root + "files.txt", mainList->bytes(), error)) {
            Debug::LogError("write failed: " + error);
        }
        // The comparison works from the downloaded text, so a failed write of the list does not
        // stop it.
        text = std::string(mainList->text());
    }

    // The lines are views into text, which must stay unchanged until the comparison is over.
    const auto lines = ResourceList::SplitLines(text);
    SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE_Count,
                      engine::Value(static_cast<int64_t>(lines.size())));
    downloadFiles.clear();
    co_await engine::EndOfFrame{};

    // The comparison, yielding every 25 lines so the panel keeps drawing while files are hashed.
    const char* checking = Bilingual(engine(), "检查更新资源", "Checking update resource");
    std::string checkedFolder;
    bool madeFolder = false;  // checkedFolder was made by this comparison: none of its files is
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) continue;
        const ResourceLine entry = ResourceList::Parse(line);
        int64_t size = 0;
        const std::string local = ResourceList::LocalPath(root, entry.path);
        const std::string_view md5 = ResourceList::Trim(entry.md5);
        if (entry.fields < 3 || md5.empty() || !ResourceList::ParseSize(entry.size, size)) {
            Debug::LogError("bad resource list line: " + std::string(line));
        } else if (local.empty()) {
            Debug::LogError("refused resource path: " + std::string(entry.path));
        } else {
            // Lists are sorted: consecutive entries share their folder, checked once.
            const size_t slash = local.find_last_of("/\\");
            const std::string_view folder(local.data(), slash == std::string::npos ? 0 : slash);
            if (folder != checkedFolder) {
                checkedFolder.assign(folder);
                madeFolder = SafeFile::CreateFolder(checkedFolder);
                if (madeFolder) Debug::LogWarning(checkedFolder);
            }
            bool exists = false;
            // Called for each valid entry but closed only at the yields and after the loop, so the
            // lookups between two yields share one batch.
            m_store.BeginBatch();
            std::string actual;
            // A folder made just now cannot hold the file, so hashing is skipped; exists stays
            // false and the entry is queued.
            if (madeFolder)
                m_store.Missing(local);
            else
                actual = m_store.Md5(local, exists);
            bool add = true;
            if (exists) {
                if (actual == md5)
                    add = false;
                else if (!m_atomic)
                    m_store.Delete(local);  // staged runs replace it in the commit
            }
            if (add)
                downloadFiles.push_back({base + std::string(entry.path), std::string(entry.size),
                                         local, std::string(md5)});
        }
        SendUpdateMessage(engine(), NotiConst::SHOWTIPWORDS, checking);
        // True at i = 0, 25, 50 and so on. The batch is closed first so that it is not held open
        // across a frame.
        if (i % 25 == 0) {
            m_store.EndBatch();
            co_await engine::EndOfFrame{};
        }
    }
    // Closes the batch of the last group: with 30 lines, the yield at 25 leaves entries 26 to 29
    // in an open one.
    m_store.EndBatch();

    co_await engine::EndOfFrame{};
    SendFunnelPoint(engine(), "14");
    // Even with no file to fetch, a changed list may be staged, for instance one that just drops
    // an entry, so CommitRun has to run before success is reported.
    if (downloadFiles.empty()) {
        if (!CommitRun()) {
            SendUpdateMessage(engine(), NotiConst::UPDATE_TIPS,
                              Bilingual(engine(), "下载资源失败，请重试。",
                                        "Download resource failed,please try again."));
            co_return;
        }
        SendUpdateMessage(engine(), NotiConst::UPDATE_SUCCEEDED, UpdateSucceededText(engine()));
        OnResourceInited();
        co_return;
    }
    int64_t total = 0;
    for (const auto& f : downloadFiles) {
        int64_t n = 0;
        ResourceList::ParseSize(f.size, n);
        total += n;
    }
    AppConst::isDownLoadSource = true;
    Debug::Log("---------------------------UpdateTips---->>>");
    // Totals below 1025 are reported as 1024: 300 becomes 1024, and 1025 stays 1025.
    SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE_Count,
                      engine::Value(total < 1025 ? int64_t(1024) : total));
    SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE_FileCount,
                      engine::Value(static_cast<int64_t>(downloadFiles.size())));
    co_await engine::EndOfFrame{};
    // A valid handle means a download coroutine was already started, so a second one is not put
    // beside it.
    if (!downloadHandle.valid()) downloadHandle = StartCoroutine(OnDownloadDate());
}

}  // namespace lumora
