// The on-demand update of one sub-game package.
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "content/Md5.h"
#include "content/ResourceList.h"
#include "core/AppConst.h"
#include "core/ExWWW.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "hotupdate/DownloadUrlManager.h"
#include "hotupdate/GameManager.h"
#include "hotupdate/SafeFile.h"

namespace lumora {
namespace {

using engine::Debug;
using engine::ThreadPriority;
using engine::Value;

// A package name is one folder-free file stem: it names "<P>.txt" in the data folder.
bool SafePackageName(const std::string& P) {
    return ResourceList::IsSafeRelative(P) && P.find_first_of("/\\") == std::string::npos;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The entry's url, or the catalogue's main template for a name it does not list.
std::string PackageBase(const std::string& P) {
    auto& catalogue = DownloadUrlManager::Instance();
    if (auto entry = catalogue.GetGameDataByABName(P); entry && !entry->url.empty())
        return Replace(entry->url, "{0}", P);
    return Replace(catalogue.url, "{0}", P);
}

}  // namespace

void GameManager::OnSignGameLoadFailOrSucess(bool ok) {
    Util::CallMethod(enginePtr(), "GlobalListener", "SignGameLoadState", {Value(ok)});
}

void GameManager::CheckExtractSignGameResource(const std::string& P) {
    if (AppConst::DebugMode > 1 || !AppConst::UpdateMode) {
        OnSignGameLoadFailOrSucess(true);
        return;
    }
    if (!m_signGamePackage.empty()) {
        if (P == m_signGamePackage) {
            Debug::LogWarning("CheckExtractSignGameResource: " + P + " is updating already");
        } else if (std::find(m_signGameQueue.begin(), m_signGameQueue.end(), P) ==
                   m_signGameQueue.end()) {
            Debug::LogWarning("CheckExtractSignGameResource: " + P + " waits for " +
                              m_signGamePackage);
            m_signGameQueue.push_back(P);
        }
        return;
    }
    m_signGameListFailures = 0;
    StartSignGame(P);
}

void GameManager::StartSignGame(const std::string& P) {
    m_signGamePackage = P;
    signGameHandle = StartCoroutine(OnSignGameResource(P));
}

void GameManager::EndSignGame(bool ok) {
    m_signGamePackage.clear();
    m_signGameListFailures = 0;
    OnSignGameLoadFailOrSucess(ok);
    // The report may have started another check; otherwise the next queued package runs.
    if (m_signGamePackage.empty() && !m_signGameQueue.empty()) {
        const std::string next = m_signGameQueue.front();
        m_signGameQueue.pop_front();
        StartSignGame(next);
    }
}

void GameManager::StopDownLoadCoroutine() {
    if (!signGameHandle.valid()) return;
    StopCoroutine(signGameHandle);
    m_signGamePackage.clear();
    m_signGameQueue.clear();
    m_signGameListFailures = 0;
    if (!loadingInfo.empty() && SafeFile::Exists(loadingInfo)) m_store.Delete(loadingInfo);
}

engine::Routine GameManager::OnSignGameResource(std::string P) {
    m_store.setUseIndex(settings.verifiedIndex);
    m_verifier.Configure(settings.publicKeyFile);
    const std::string root = Util::DataPath(engine());
    if (!SafePackageName(P)) {
        Debug::LogError("refused package name: " + P);
        EndSignGame(false);
        co_return;
    }
    const std::string base = PackageBase(P);
    const std::string listUrl = base + P + ".txt";
    Debug::Log("OnSignGameLoadFailOrSucess false:  " + listUrl);
    auto list = ExWWW::WWW(engine(), listUrl, ThreadPriority::High);
    co_await list;
    bool listOk = list->succeeded();
    if (listOk && m_verifier.enabled()) {
        auto sig = ExWWW::WWW(engine(), listUrl + ".sig", ThreadPriority::High);
        co_await sig;
        listOk = AcceptList(P + ".txt", listUrl, list->bytes(), *sig);
    } else if (!listOk) {
        Debug::LogError("sub-game list " + listUrl + ": " + list->error());
    }
    if (!listOk) {
        ++downLoadTimes;
        ++m_signGameListFailures;
        if (std::max(downLoadTimes, m_signGameListFailures) < downLoadMaxTimes) {
            if (Util::CheckNetWork(engine()) != 1) {
                StartSignGame(P);  // a new run; the counts carry over
                co_return;
            }
            Debug::Log("OnSignGameLoadFailOrSucess false 1");
            EndSignGame(false);
            co_return;
        }
        downLoadTimes = 0;
        SafeFile::CreateFolder(root);
        EndSignGame(false);
        co_return;
    }
    downLoadTimes = 0;
    SafeFile::CreateFolder(root);
    loadingInfo = root + P + ".txt";
    std::string error;
    if (!m_store.Write(loadingInfo, list->bytes(), error)) {
        Debug::LogError("write failed: " + error);
        EndSignGame(false);
        co_return;
    }
    const std::string text(list->text());
    const auto lines = ResourceList::SplitLines(text);
    const float n = static_cast<float>(lines.size());
    // What differs from the list, compared before any download.
    struct Wanted {
        size_t line;
        std::string url, local, md5;
        int64_t size;
    };
    std::vector<Wanted> wanted;
    // The comparison runs in one frame: its index lookups share one transaction, and each
    // folder is checked once (lists are sorted, so a folder's entries come together).
    std::string checkedFolder;
    m_store.BeginBatch();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) continue;
        const ResourceLine entry = ResourceList::Parse(line);
        const std::string local = ResourceList::LocalPath(root, entry.path);
        const std::string md5(ResourceList::Trim(entry.md5));
        int64_t size = 0;
        if (entry.fields < 3 || md5.empty() || !ResourceList::ParseSize(entry.size, size)) {
            Debug::LogError("bad resource list line: " + std::string(line));
            continue;
        }
        if (local.empty()) {
            Debug::LogError("refused resource path: " + std::string(entry.path));
            continue;
        }
        const std::string folder = SafeFile::FolderOf(local);
        if (folder != checkedFolder) {
            SafeFile::CreateFolder(folder);
            checkedFolder = folder;
        }
        bool exists = false;
        const std::string actual = m_store.Md5(local, exists);
        if (exists) {
            if (actual == md5) continue;
            m_store.Delete(local);
        }
        wanted.push_back({i, base + std::string(entry.path), local, md5, size});
    }
    m_store.EndBatch();
    // Up to `parallel` requests run ahead; each file is still reported, checked and written in
    // list order. Requests in flight when the routine ends go with it (nothing of theirs is
    // written: their bodies are in memory).
    const size_t window = static_cast<size_t>(std::clamp(settings.parallel, 1, 16));
    std::deque<std::shared_ptr<engine::WebRequest>> ahead;
    size_t next = 0;
    // The files taken in one frame are indexed in one transaction, closed before each wait.
    ContentStore::Batch batch(m_store);
    for (const Wanted& w : wanted) {
        while (next < wanted.size() && ahead.size() < window)
            ahead.push_back(ExWWW::WWW(engine(), wanted[next++].url));
        auto file = std::move(ahead.front());
        ahead.pop_front();
        Util::CallMethod(enginePtr(), "GlobalListener", "SignGameLoadProgress",
                         {Value(static_cast<double>(static_cast<float>(w.line) / n))});
        if (!file->isDone()) {
            m_store.EndBatch();
            co_await file;
            m_store.BeginBatch();
        }
        if (!file->succeeded()) {
            Debug::LogError(file->error());
            m_store.EndBatch();
            EndSignGame(false);
            co_return;
        }
        const auto& bytes = file->bytes();
        if (static_cast<int64_t>(bytes.size()) != w.size || Md5Hex(bytes) != w.md5) {
            Debug::LogError("downloaded file does not match its list entry: " + w.url);
            m_store.EndBatch();
            EndSignGame(false);
            co_return;
        }
        // A verified file: the next request goes out while this one is written.
        while (next < wanted.size() && ahead.size() < window)
            ahead.push_back(ExWWW::WWW(engine(), wanted[next++].url));
        if (!m_store.Write(w.local, bytes, w.md5, error)) {
            Debug::LogError("write failed: " + error);
            m_store.EndBatch();
            EndSignGame(false);
            co_return;
        }
        curDownlastTimes = 0;
    }
    m_store.EndBatch();
    co_await engine::EndOfFrame{};
    loadingInfo.clear();
    EndSignGame(true);
}

}  // namespace lumora
