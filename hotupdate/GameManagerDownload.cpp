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

// Whether the file holds exactly what the list entry says.
bool Matches(const std::string& path, const DownLoadFiles& record) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || static_cast<int64_t>(size) != ExpectedSize(record)) return false;
    bool exists = false;
    return ContentStore::HashFile(path, exists) == record.md5;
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

GameManager::Fetch GameManager::StartFetchOf(const DownLoadFiles& record, bool resume) {
    const std::string target = TargetOf(record);
    // Staged by an earlier run that did not get to its commit.
    if (m_atomic && Matches(target, record)) return {nullptr, true, true};
    const std::string part = SafeFile::TempName(target);
    SafeFile::CreateFolder(SafeFile::FolderOf(part));
    // A body a killed run finished but never renamed needs no request at all.
    if (resume && Matches(part, record)) return {nullptr, true};
    engine::WebRequest::FileTarget file{part, record.md5 + "|" + record.size, resume};
    return {engine().web().Download(record.downloadurl, std::move(file)), false};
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
    for (size_t i = 0; i < downloadFiles.size(); ++i) {
        while (next < downloadFiles.size() && ahead.size() < window) {
            // Two entries for one path would share a ".part~" file: the second waits.
            const std::string& asset = downloadFiles[next].asset;
            if (std::any_of(ahead.begin(), ahead.end(),
                            [&](const Fetch& f) { return f.asset == asset; }))
                break;
            Fetch f = StartFetchOf(downloadFiles[next], settings.resume);
            f.asset = asset;
            ahead.push_back(std::move(f));
            ++next;
        }
        const DownLoadFiles record = downloadFiles[i];
        Fetch fetch = std::move(ahead.front());
        ahead.pop_front();
        const std::string part = SafeFile::TempName(TargetOf(record));
        if (fetch.request) {
            co_await fetch.request;
            if (!fetch.request->resumeNote().empty())
                Debug::Log(record.downloadurl + ": " + fetch.request->resumeNote());
            // A kept head that belonged to another file only shows in the whole: once more,
            // from the start.
            if (fetch.request->succeeded() && fetch.request->resumedFrom() > 0 &&
                !Matches(part, record)) {
                Debug::LogWarning(
                    "resumed download does not match its list entry, fetching it "
                    "whole: " +
                    record.downloadurl);
                DropPart(part);
                fetch = StartFetchOf(record, false);
                co_await fetch.request;
            }
            if (!fetch.request->succeeded()) {
                Debug::LogError(fetch.request->error());
                SendDownloadFailed(engine());
                co_return;
            }
            // A file that is not what the list says would be loaded as content this very run.
            if (!Matches(part, record)) {
                Debug::LogError("downloaded file does not match its list entry: " +
                                record.downloadurl);
                DropPart(part);
                SendDownloadFailed(engine());
                co_return;
            }
        }
        std::string error;
        if (!fetch.placed && !m_store.Adopt(part, TargetOf(record), record.md5, error)) {
            Debug::LogError("write failed: " + error);
            SendDownloadFailed(engine());
            co_return;
        }
        curDownlastTimes = 0;
        total += fetch.request ? static_cast<int64_t>(fetch.request->bytesDownloaded())
                               : ExpectedSize(record);
        SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE_FileSize, engine::Value(total));
    }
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
