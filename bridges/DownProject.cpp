/*
 * Fetches an app package over the web, stores it in the persistent data folder and asks Android to
 * open its installer. Begin finds the status label and starts the Download routine, which writes
 * the file and calls Setup; Setup rebuilds the path and calls InstallAPK. SetStatus shows progress
 * along the way, and failures go to the console log.
 */
#include "bridges/DownProject.h"

#include <filesystem>
#include <fstream>

#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/host/AndroidHost.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequest.h"

namespace lumora {

using engine::Debug;

namespace {
constexpr const char* kDownloading = "下載中，請稍后......";
// Intent.FLAG_ACTIVITY_NEW_TASK.
constexpr int32_t kNewTaskFlag = 0x10000000;
}  // namespace

// The label may be missing or destroyed while the download runs, hence the check on each write.
void DownProject::SetStatus(const std::string& text) {
    if (engine::IsAlive(text1)) text1->setText(text);
}

void DownProject::Begin(const std::string& downFileUrl, const std::string& packageName, bool) {
    // Drops the label of an earlier run, so a failed lookup leaves it null and status texts are
    // skipped.
    text1.reset();
    if (auto* t = transform() ? transform()->Find("UpdateMessageBox/TipsText") : nullptr)
        text1 = t->gameObject()->GetComponent<engine::Text>();
    file_SaveUrl = engine().application().dataPath() + "/" + packageName + ".apk";
    StartCoroutine(Download(downFileUrl, packageName));
}

// The strings are taken by value because the routine outlives the call to Begin, whose references
// may be gone after the first suspension.
engine::Routine DownProject::Download(std::string url, std::string packageName) {
    auto req = engine().web().Get(url);
    SetStatus(kDownloading);
    co_await req;
    if (!req->succeeded()) {
        Debug::LogError(std::string(kDownloading) + req->error());
        co_return;
    }
    SetStatus("下載完成");
    const std::filesystem::path folder = engine().application().persistentDataPath();
    std::error_code ec;
    // The error code form does not throw; if the folder is missing, the stream check below reports
    // it.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / (packageName + ".apk");
    {
        // The inner block closes the stream before Setup hands the file to the installer.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        const auto& bytes = req->bytes();
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Debug::LogError("DownProject: cannot write " + file.string());
            co_return;
        }
    }
    Setup(packageName, true);
}

// Builds the same path that Download writes, so packageName must be the one given to Begin,
// without ".apk". The result of InstallAPK is not passed on.
void DownProject::Setup(const std::string& packageName, bool bReTry) {
    InstallAPK(engine().application().persistentDataPath() + "/" + packageName + ".apk", bReTry);
}

// True means that startActivity returned without an exception, not that the user completed the
// installation.
bool DownProject::InstallAPK(const std::string& path, bool bReTry) {
    try {
        auto host = engine::AndroidPlayer::currentActivity();
        // Thrown to reach the handler below, so a missing host is logged and answered with false
        // like a failed call.
        if (!host) throw engine::HostError("no Android runtime (startActivity)");
        // The intent as the host builds it: action, data URI, MIME type, flags, explicit component.
        std::string component;
        int32_t flags = 0;
        // Without retry the intent names the installer activity and starts a new task; with retry
        // it carries no flags and an empty component.
        if (!bReTry) {
            flags = kNewTaskFlag;
            component =
                "com.android.packageinstaller/"
                "com.android.packageinstaller.PackageInstallerActivity";
        }
        host->Call("startActivity",
                   {std::string("android.intent.action.VIEW"),
                    "file://" + std::filesystem::absolute(path).string(),
                    std::string("application/vnd.android.package-archive"), flags, component},
                   engine::HostResultKind::None);
        SetStatus("安裝完成");
        Debug::Log("Install New Apk Ok");
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Error Install APK:") + e.what() + " -- " +
                        "  bRetry=" + (bReTry ? "True" : "False"));
        return false;
    }
}

}  // namespace lumora
