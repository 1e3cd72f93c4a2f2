/*
 * Runs the package downloader end to end: an HTTP server on its own thread serves one file, and
 * the component on the update panel fetches it through the engine's web manager. Tests start with
 * Begin, then step frames through PumpUntil until the tip text or a log line shows the outcome.
 * The installer step is also driven alone, with a scripted host standing in for the Android
 * activity and recording its calls.
 */
#include <httplib.h>

#include <thread>

#include "PanelsFixture.h"
#include "bridges/DownProject.h"
#include "engine/host/ScriptedHost.h"
#include "engine/ui/Text.h"
#include "engine/web/WebRequestManager.h"

namespace panels {
namespace {

// The package downloader on the update panel's object, against a real loopback server.
class DownProjectTest : public PanelsTest {
protected:
    void SetUp() override {
        PanelsTest::SetUp();
        server.Get("/pkg/lumora.apk", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("APKDATA", "application/vnd.android.package-archive");
        });
        // Binding happens on the test thread, before the listener starts, so port is set by the
        // time a test calls Url. The system picks a free port, so parallel runs do not collide.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the listen loop runs would be lost and leave join() waiting for ever.
        while (!server.is_running()) std::this_thread::yield();
        panels->OpenUpdatePanel();
        ASSERT_TRUE(panels->m_UpdatePanel);
        down = panels->m_UpdatePanel->AddComponent<DownProject>();
    }
    void TearDown() override {
        down.reset();
        // The activity is set through a static call, so a host left by one test would still be
        // there for the next.
        engine::AndroidPlayer::SetCurrentActivity(nullptr);
        PanelsTest::TearDown();
        server.stop();
        // Destroying a std::thread that is still joinable ends the process, so it is joined here,
        // after stop() has ended the listen loop.
        if (thread.joinable()) thread.join();
    }
    bool PumpUntil(const std::function<bool()>& pred) {
        for (int i = 0; i < 2000; ++i) {
            if (pred()) return true;
            // Blocks in real time while a request is pending, since frames alone would use up the
            // 2000 steps before the server answers.
            if (engine->web().pendingCount() > 0)
                engine->web().WaitForCompletion(std::chrono::milliseconds(2000));
            engine->Step(0.02f);
        }
        return pred();
    }
    std::string Url(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    std::string TipText() { return down->text1 ? down->text1->text() : ""; }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::shared_ptr<DownProject> down;
};

TEST_F(DownProjectTest, DownloadsSavesAndFailsToInstallOffAndroid) {
    down->Begin(Url("/pkg/lumora.apk"), "lumora", false);
    EXPECT_EQ(down->file_SaveUrl, profile.dataPath + "/lumora.apk");
    EXPECT_EQ(TipText(), "下載中，請稍后......");
    ASSERT_TRUE(PumpUntil([&] { return TipText() != "下載中，請稍后......"; }));
    // Saved in the persistent folder, then the installer start fails: no Android runtime.
    EXPECT_EQ(tools::ReadText(fs::path(profile.persistentDataPath) / "lumora.apk"), "APKDATA");
    EXPECT_EQ(TipText(), "下載完成");
    bool logged = false;
    for (auto& l : logs)
        logged |= l.starts_with("Error Install APK:") && l.ends_with("  bRetry=True");
    EXPECT_TRUE(logged);
}

TEST_F(DownProjectTest, FailedDownloadLogsAndKeepsTheStatus) {
    down->Begin(Url("/pkg/missing.apk"), "missing", true);
    // Waits on the log because a failed download leaves the tip text as it was. No route serves
    // missing.apk, so the server answers 404.
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& l : logs)
            if (l.starts_with("下載中，請稍后......")) return true;
        return false;
    }));
    EXPECT_EQ(TipText(), "下載中，請稍后......");
    EXPECT_FALSE(fs::exists(fs::path(profile.persistentDataPath) / "missing.apk"));
}

TEST_F(DownProjectTest, InstallerIntentWithAndWithoutRetry) {
    auto scripted = std::make_shared<engine::ScriptedHost>();
    scripted->SetAnswer("startActivity", {});
    engine::AndroidPlayer::SetCurrentActivity(scripted);
    EXPECT_TRUE(down->InstallAPK("/tmp/a.apk", true));
    EXPECT_TRUE(down->InstallAPK("/tmp/a.apk", false));
    const auto calls = scripted->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "startActivity");
    // The fifth argument names the component to start: empty with true, the package installer's
    // activity with false.
    EXPECT_EQ(std::get<std::string>(calls[0].args[4]), "");
    EXPECT_EQ(std::get<std::string>(calls[1].args[4]),
              "com.android.packageinstaller/com.android.packageinstaller.PackageInstallerActivity");
    EXPECT_TRUE(Logged("Install New Apk Ok"));
}

}  // namespace
}  // namespace panels
