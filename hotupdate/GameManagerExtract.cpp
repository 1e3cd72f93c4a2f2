// The entry into the resource update and the first-run extraction of the packaged content.
#include "content/ResourceList.h"
#include "core/AppConst.h"
#include "core/ExWWW.h"
#include "core/NotiConst.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "hotupdate/DownloadUrlManager.h"
#include "hotupdate/GameManager.h"
#include "hotupdate/SafeFile.h"
#include "hotupdate/WebConfig.h"

namespace lumora {
namespace {

using engine::Debug;
using engine::ThreadPriority;

void CreateFolderOf(const std::string& path) {
    const std::string folder = SafeFile::FolderOf(path);
    if (SafeFile::CreateFolder(folder)) Debug::LogWarning(folder);
}

// A failed write is logged and goes no further: the extraction moves on to its next entry, and the
// caller is told nothing.
void WriteOrLog(ContentStore& store, const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (!store.Write(path, bytes, error)) Debug::LogError("write failed: " + error);
}

}  // namespace

// A fresh entry zeroes curDownlastTimes. The retry in OnUpdateResource calls EnterUpdate(false)
// instead, so the count carries over.
void GameManager::CheckExtractResource() {
    EnterUpdate(true);
}

void GameManager::EnterUpdate(bool resetWatchdog) {
    Debug::Log("GameManager.CheckExtractResource()---->>> start");
    if (resetWatchdog) curDownlastTimes = 0;
    const bool android = Util::GetRunPlatform(engine()) == 2;
    if (android && !AppConst::UpdateMode) {
        // No update server: the packaged content stands in for it.
        auto& catalogue = DownloadUrlManager::Instance();
        catalogue.ClearAllGameData();
        catalogue.ctrlName = AppConst::MianCtrlName;
        catalogue.abName = AppConst::MianAssetBundleInfo;
        // The {0} stands for a package folder. PackageBase fills it with a package name, and
        // Format fills it below with MianAssetBundleInfo, so both kinds of update read from the
        // packaged content.
        const std::string templ = Util::AppContentPathWWW(engine()) + "{0}/";
        catalogue.url = catalogue.url1 = catalogue.url2 = templ;
        AppConst::WebUrl = AppConst::WebUrl1 = AppConst::WebUrl2 =
            WebConfig::Format(templ, AppConst::MianAssetBundleInfo);
        // With the mode now on, a later call skips this block, and CheckExtractSignGameResource no
        // longer returns early for lack of it.
        AppConst::UpdateMode = true;
    }
    // OnUpdateResource erases the URL it picks, so the list is filled again on each entry and a
    // retry has all three to choose from.
    WebUrlList = {AppConst::WebUrl, AppConst::WebUrl1, AppConst::WebUrl2};
    if (android || AppConst::UpdateMode)
        StartUpdate();
    else
        OnResourceInited();
    Debug::Log("GameManager.CheckExtractResource()---->>> end");
}

// Copies the packaged content into the data folder in two passes: the files named in files.txt,
// then each package named in md5.txt with its own list. OnUpdateResource awaits it while
// isWriteLocal is not 1. An unreadable files.txt returns before that flag is set, so the next run
// tries again; an unreadable md5.txt only leaves the second pass empty.
engine::Routine GameManager::WriteLocalBytes() {
    const std::string dataPath = Util::DataPath(engine());
    const std::string contentPath = Util::AppContentPathWWW(engine());
    SafeFile::CreateFolder(dataPath);

    auto mainList =
        ExWWW::WWW(engine(), contentPath + "AssetBundleInfo/files.txt", ThreadPriority::High);
    co_await mainList;
    if (!mainList->succeeded()) {
        Debug::Log("files.txt Empty");
        co_return;
    }
    WriteOrLog(m_store, dataPath + "files.txt", mainList->bytes());
    const std::string mainText(mainList->text());
    const auto files = ResourceList::SplitLines(mainText);

    auto packageList = ExWWW::WWW(engine(), contentPath + "md5.txt", ThreadPriority::High);
    co_await packageList;
    // The views in packages point into this string, so it is declared out here to outlive the
    // branch and the awaits in the loop below.
    std::string packageText;
    std::vector<std::string_view> packages;
    if (!packageList->succeeded()) {
        Debug::Log("md5.txt Empty");
    } else {
        packageText = std::string(packageList->text());
        packages = ResourceList::SplitLines(packageText);
    }

    // A package counts as one step however many files it holds: 200 lines in files.txt and 3
    // packages give 203.
    SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE_Count,
                      engine::Value(static_cast<int64_t>(files.size() + packages.size())));
    const char* status = Bilingual(engine(), "解压资源", "Extracting resources");

    for (std::string_view line : files) {
        // A blank line was counted in files.size(), so it still has to report a step.
        if (line.empty()) {
            SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE, status);
            continue;
        }
        const ResourceLine entry = ResourceList::Parse(line);
        const std::string local = ResourceList::LocalPath(dataPath, entry.path);
        if (local.empty()) {
            Debug::LogError("refused resource path: " + std::string(entry.path));
        } else {
            CreateFolderOf(local);
            auto file =
                ExWWW::WWW(engine(), contentPath + "AssetBundleInfo/" + std::string(entry.path));
            co_await file;
            if (!file->succeeded())
                Debug::Log("File Empty");
            else
                WriteOrLog(m_store, local, file->bytes());
        }
        SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE, status);
    }

    for (std::string_view line : packages) {
        if (line.empty()) continue;
        const std::string P(ResourceList::Parse(line).path);
        const std::string listPath = ResourceList::LocalPath(dataPath, P + ".txt");
        // P is checked on its own as well because it also forms the folder part of the packaged
        // paths requested below.
        if (!ResourceList::IsSafeRelative(P) || listPath.empty()) {
            Debug::LogError("refused package name: " + P);
            SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE, status);
            continue;
        }
        auto list = ExWWW::WWW(engine(), contentPath + P + "/" + P + ".txt", ThreadPriority::High);
        co_await list;
        if (!list->succeeded()) {
            Debug::Log(P + ".txt Empty");
            SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE, status);
            continue;
        }
        WriteOrLog(m_store, listPath, list->bytes());
        const std::string listText(list->text());
        for (std::string_view entryLine : ResourceList::SplitLines(listText)) {
            if (entryLine.empty()) continue;
            const ResourceLine entry = ResourceList::Parse(entryLine);
            const std::string local = ResourceList::LocalPath(dataPath, entry.path);
            if (local.empty()) {
                Debug::LogError("refused resource path: " + std::string(entry.path));
                continue;
            }
            CreateFolderOf(local);
            // A file that already matches its digest is kept, so a repeated extraction copies just
            // what differs. An entry without a digest field (fields is 1) is deleted and copied
            // again.
            if (SafeFile::Exists(local)) {
                bool exists = false;
                const std::string md5 = m_store.Md5(local, exists);
                if (md5.empty() && exists) Debug::LogError("unreadable: " + local);
                if (entry.fields > 1 && md5 == ResourceList::Trim(entry.md5)) continue;
                m_store.Delete(local);
            }
            auto file = ExWWW::WWW(engine(), contentPath + P + "/" + std::string(entry.path));
            co_await file;
            if (!file->succeeded())
                Debug::LogError(file->error());
            else
                WriteOrLog(m_store, local, file->bytes());
        }
        SendUpdateMessage(engine(), NotiConst::UPDATE_MESSAGE, status);
    }

    // Set after both passes: a run killed midway leaves the flag unset, and the next one extracts
    // again.
    engine().prefs().SetInt("isWriteLocal", 1);
    co_await engine::EndOfFrame{};
    Debug::Log("正在解压资源...END...");
}

}  // namespace lumora
