// The download routine: the files the comparison found missing or different, each streamed
// into its ".part~" file, checked against its list entry and renamed into place.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>

#include "content/ResourceList.h"
#include "core/AppConst.h"
#include "core/NotiConst.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/web/WebRequestManager.h"
#include "hotupdate/ContentStore.h"
#include "hotupdate/GameManager.h"
#include "hotupdate/Md5BodyCheck.h"
#include "hotupdate/SafeFile.h"

namespace lumora {
namespace {

using engine::Debug;

void SendDownloadFailed(engine::Engine& e) {
    SendUpdateMessage(
        e, NotiConst::UPDATE_TIPS,
        Bilingual(e, "下载资源失败，请重试。", "Download resource failed,please try again."));
}

int64_t ExpectedSize(const DownLoadFiles& record) {
    int64_t n = -1;
    ResourceList::ParseSize(record.size, n);
    return n;
}

// Whether the file holds exactly that many bytes with that MD5. Any thread.
bool Holds(const std::string& path, const std::string& md5, int64_t expectedSize) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || static_cast<int64_t>(size) != expectedSize) return false;
    bool exists = false;
    return ContentStore::HashFile(path, exists) == md5;
}

// Whether the file holds exactly what the list entry says.
bool Matches(const std::string& path, const DownLoadFiles& record) {
    return Holds(path, record.md5, ExpectedSize(record));
}

void DropPart(const std::string& part) {
    SafeFile::Delete(part);
    SafeFile::Delete(engine::WebRequest::ResumeInfoPath(part));
}

}  // namespace

std::string GameManager::TargetOf(const DownLoadFiles& record) const {
    if (!m_atomic) return record.asset;
    const std::string root = Util::DataPath(engine());
    if (!record.asset.starts_with(root)) return record.asset;
    return root + GenerationSwitch::kStaging + record.asset.substr(root.size());
}

bool GameManager::CommitRun() {
    if (!m_atomic) return true;
    const std::string root = Util::DataPath(engine());
    UpdateJournal journal;
    journal.generation = m_stagedList;
    std::set<std::string> seen;
    auto add = [&](const std::string& local, const std::string& md5) {
        if (!local.starts_with(root)) return;
        std::string rel = local.substr(root.size());
        if (!seen.insert(rel).second) return;
        journal.entries.push_back({std::move(rel), md5, SafeFile::Exists(local)});
    };
    for (const auto& record : downloadFiles) add(record.asset, record.md5);
    if (!m_stagedList.empty()) add(root + "files.txt", m_stagedList);
    if (journal.entries.empty()) {
        // Up to date: what an earlier run left staged (or a commit killed before its last
        // step) is of no use any more.
        std::error_code ec;
        std::filesystem::remove_all(root + GenerationSwitch::kStaging, ec);
        return true;
    }
    if (journal.generation.empty()) {
        // Files of the local list (the server's could not be had): the generation is that list.
        bool exists = false;
        journal.generation = m_store.Md5(root + "files.txt", exists);
        if (journal.generation.empty()) journal.generation = std::string(32, '0');
    }
    const bool ok = m_switch.Commit(root, journal);
    m_stagedList.clear();
    return ok;
}

GameManager::Fetch GameManager::StartFetchOf(const DownLoadFiles& record, bool resume,
                                             const std::shared_ptr<engine::WebRequest>& after) {
    const std::string target = TargetOf(record);
    // Staged by an earlier run that did not get to its commit.
    if (m_atomic && Matches(target, record)) return {nullptr, true, true};
    const std::string part = SafeFile::TempName(target);
    SafeFile::CreateFolder(SafeFile::FolderOf(part));
    // A body a killed run finished but never renamed needs no request at all.
    if (resume && Matches(part, record)) return {nullptr, true};
    engine::WebRequest::FileTarget file{part, record.md5 + "|" + record.size, resume};
    // Checked by the transfer thread as the body streams in: the main thread then only reads
    // the verdict, and the file is never read back.
    file.bodyCheck = std::make_shared<Md5BodyCheck>(record.md5, ExpectedSize(record));
    auto& web = engine().web();
    if (after)
        return {web.DownloadAfter(after, record.downloadurl, std::move(file)), false, false, true};
    return {web.Download(record.downloadurl, std::move(file)), false};
}

engine::Routine GameManager::OnDownloadDate() {
    int64_t total = 0;
    // Up to `parallel` requests run ahead over the engine's one transfer pool; each file is still
    // taken, checked, written and reported in record order, so what scripts see is the chain's.
    // Requests still in flight when the routine ends are aborted with it (their kept bodies stay
    // for the next attempt).
    const size_t window = static_cast<size_t>(std::clamp(settings.parallel, 1, 16));
    std::deque<Fetch> ahead;
    size_t next = 0;
    // The index writes of the files taken in one frame share one transaction; it is closed
    // before the routine waits, so it never spans frames.
    ContentStore::Batch batch(m_store);
    // Starts requests until `window` (plus `extra`) run, besides the file being taken
    // (`taking`, if any).
    // With `after` (the taken file's request, still running) at most one more is made, chained
    // after it: the transfer thread sends it the moment that file passes its check, without
    // waiting for this routine to run.
    auto fill = [&](const std::string* taking,
                    const std::shared_ptr<engine::WebRequest>& after = nullptr, size_t extra = 0) {
        while (next < downloadFiles.size() && ahead.size() < window + extra) {
            // Two entries for one path would share a ".part~" file: the second waits.
            const std::string& asset = downloadFiles[next].asset;
            if ((taking && *taking == asset) ||
                std::any_of(ahead.begin(), ahead.end(),
                            [&](const Fetch& f) { return f.asset == asset; }))
                break;
            Fetch f = StartFetchOf(downloadFiles[next], settings.resume, after);
            f.asset = asset;
            ahead.push_back(std::move(f));
            ++next;
            if (after) break;
        }
    };
    for (size_t i = 0; i < downloadFiles.size(); ++i) {
        fill(nullptr);
        const DownLoadFiles record = downloadFiles[i];
        Fetch fetch = std::move(ahead.front());
        ahead.pop_front();
        const std::string part = SafeFile::TempName(TargetOf(record));
        if (fetch.request) {
            if (!fetch.request->isDone()) {
                fill(&record.asset, fetch.request);
                m_store.EndBatch();
                co_await fetch.request;
                m_store.BeginBatch();
            }
            if (!fetch.request->resumeNote().empty())
                Debug::Log(record.downloadurl + ": " + fetch.request->resumeNote());
            // A kept head that belonged to another file only shows in the whole: once more,
            // from the start.
            if (fetch.request->succeeded() && fetch.request->resumedFrom() > 0 &&
                !fetch.request->checked()) {
                Debug::LogWarning(
                    "resumed download does not match its list entry, fetching it "
                    "whole: " +
                    record.downloadurl);
                DropPart(part);
                // What was chained after the mismatch was never sent: it is made again.
                if (!ahead.empty() && ahead.back().chained) {
                    ahead.pop_back();
                    --next;
                }
                fetch = StartFetchOf(record, false);
                m_store.EndBatch();
                co_await fetch.request;
                m_store.BeginBatch();
            }
            if (!fetch.request->succeeded()) {
                Debug::LogError(fetch.request->error());
                SendDownloadFailed(engine());
                co_return;
            }
            // A file that is not what the list says would be loaded as content this very run.
            if (!fetch.request->checked()) {
                Debug::LogError("downloaded file does not match its list entry: " +
                                record.downloadurl);
                DropPart(part);
                SendDownloadFailed(engine());
                co_return;
            }
            // A verified file: the next request goes out while this one is moved and reported,
            // so the connection does not wait for the disk (with one at a time there is still
            // only one request on the wire). After a failure nothing more is asked for.
            fill(&record.asset);
            // One at a time, the next request went out the moment this file passed: the one
            // after it is chained now, before this file is moved and reported, so that this
            // routine's share of a file never holds the chain up.
            if (window == 1 && !ahead.empty() && ahead.back().chained && ahead.back().request &&
                !ahead.back().request->isDone())
                fill(&record.asset, ahead.back().request, 1);
        }
        std::string error;
        // A staged file is indexed when the commit moves it into place; in the staging folder it
        // is checked by hashing, so an entry for it would only be left behind.
        const bool moved =
            fetch.placed || (m_atomic ? SafeFile::Rename(part, TargetOf(record), error)
                                      : m_store.Adopt(part, TargetOf(record), record.md5, error));
        if (!moved) {
            Debug::LogError("write failed: " + error);
            SendDownloadFailed(engine());
            co_return;
        }
        curDownlastTimes = 0;
        total += fetch.request ? static_cast<int64_t>(fetch.request->bytesDownloaded())
                               : ExpectedSize(record);
        SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE_FileSize, engine::Value(total));
    }
    m_store.EndBatch();
    if (!CommitRun()) {
        SendDownloadFailed(engine());
        co_return;
    }
    AppConst::isDownLoadSource = false;
    SendFunnelPoint(engine(), "17");
    SendUpdateMessage(engine(), NotiConst::UPDATE_SUCCEEDED, UpdateSucceededText(engine()));
    co_await engine::EndOfFrame{};
    OnResourceInited();
}

}  // namespace lumora
