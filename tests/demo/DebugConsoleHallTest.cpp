#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "boot/Main.h"
#include "bridges/EffectPoint.h"
#include "core/AppConst.h"
#include "core/Util.h"
#include "diagnostics/DebugLog.h"
#include "diagnostics/DebugLogShow.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/gui/GUI.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "support/ShellFixture.h"
#include "tools/ContentServer.h"
#include "tools/Publisher.h"

using namespace lumora;
using namespace lumora::engine;
namespace fs = std::filesystem;

namespace {

// Main resets the debug mode when it starts; this starts right after it, as `--set` does. The
// game server address refuses connections: the hall keeps trying and stays open (with no
// address at all it leaves at once).
struct DebugModeOn : MonoBehaviour {
    void Start() override {
        AppConst::DebugMode = 1;
        AppConst::SocketAddress = "127.0.0.1";
        AppConst::SocketPort = 1;
    }
};

bool Drew(GUI& gui, const std::string& text) {
    for (size_t i = 0; i < gui.commandCount(); ++i)
        if (gui.commands()[i].text == text) return true;
    return false;
}

}  // namespace

// The demo hall published and served on loopback, started with the debug mode on: the console
// is the "DebugShow" manager, drawn over the hall, and its buttons answer clicks given to the
// engine's input the way a window hands them over.
TEST(DebugConsoleOverTheHall, TheConsoleIsDrawnOverTheHallAndItsButtonsWork) {
    const fs::path work =
        fs::temp_directory_path() / ("lumora-console-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "published" / "server");
    tools::ContentServer server(work / "published" / "server", {});
    server.Start();
    tools::Publisher::Options publish;
    publish.baseUrl = server.url();
    tools::Publisher::Publish(LUMORA_SOURCE_DIR "/demo", work / "published", publish);

    PlatformProfile profile =
        PlatformProfile::ForPlatform(RuntimePlatform::LinuxPlayer, (work / "data").string());
    profile.dataPath = (work / "published" / "install").string();
    profile.streamingAssetsPath = profile.dataPath + "/StreamingAssets";
    profile.audioOutput = "none";
    lumora::testing::FreshShell shell(std::move(profile));
    Engine& engine = shell.engine();
    engine.console().SetPrintEnabled(false);
    FrameRenderer* renderer = FrameRenderer::Ensure(engine);
    ASSERT_NE(renderer, nullptr);
    const int H = engine.screen().height();

    auto entry = GameObject::Create("Main", engine);
    entry->AddComponent<EffectPoint>();
    entry->AddComponent<Util>();
    GameObject::Create("GameManager", engine);
    entry->AddComponent<Main>()->ProjectName = "Lumora";
    entry->AddComponent<DebugModeOn>();

    // Up to the hand-over, waiting on the content server rather than on a clock.
    std::shared_ptr<DebugLogShow> show;
    for (int f = 0; f < 3000 && !show; ++f) {
        if (engine.web().pendingCount() > 0)
            engine.web().WaitForCompletion(std::chrono::milliseconds(1000));
        engine.Step(1.f / 30);
        show = std::dynamic_pointer_cast<DebugLogShow>(shell.managers().Find("DebugShow"));
    }
    ASSERT_TRUE(show) << "the hall did not start its debug console";
    engine.RunFrames(10, 1.f / 30);
    ASSERT_FALSE(engine.quitRequested()) << "the hall left";
    ASSERT_TRUE(show->changeServer) << "no server-switch panel under Global_UI/Canvas";
    EXPECT_FALSE(show->changeServer->activeSelf());
    GUI& gui = engine.gui();
    EXPECT_TRUE(Drew(gui, "OpenDebug"));
    EXPECT_FALSE(Drew(gui, "CloseLog"));

    // The closed console's button, dark over whatever the hall shows at the top left.
    Texture2D frame(0, 0);
    std::string error;
    ASSERT_TRUE(renderer->ReadPixels(frame, error)) << error;
    auto at = [&](int x, int yFromTop) { return frame.GetPixel32(x, H - 1 - yFromTop); };
    auto px = at(2, 2);
    EXPECT_LT(px[0], 90);
    EXPECT_NEAR(px[0], px[1], 30);

    auto click = [&](float x, float y) {
        engine.input().InjectMousePosition({x, static_cast<float>(H) - y});
        engine.input().InjectMouseButton(0, true);
        engine.Step(1.f / 30);
        engine.input().InjectMouseButton(0, false);
        engine.Step(1.f / 30);
    };
    click(35, 12);  // OpenDebug
    ASSERT_TRUE(show->debug);
    EXPECT_TRUE(show->changeServer->activeSelf());
    engine.console().LogWarning("console check");
    engine.Step(1.f / 30);
    EXPECT_NE(show->tips.find("<color=#FFFF00>console check</color>"), std::string::npos);
    for (const char* label : {"CloseDebug", "EnableDebug", "loadlua"})
        EXPECT_TRUE(Drew(gui, label)) << label;

    // The level buttons flip the file log's echo switches, and their labels follow.
    const bool log = DebugLog::isShowLog(), warn = DebugLog::isShowWarning(),
               err = DebugLog::isShowError();
    click(115, 32);
    click(195, 32);
    click(275, 32);
    EXPECT_EQ(DebugLog::isShowLog(), !log);
    EXPECT_EQ(DebugLog::isShowWarning(), !warn);
    EXPECT_EQ(DebugLog::isShowError(), !err);
    EXPECT_TRUE(Drew(gui, DebugLog::isShowLog() ? "CloseLog" : "OpenLog"));
    EXPECT_TRUE(Drew(gui, DebugLog::isShowWarning() ? "CloseWarning" : "OpenWarn"));
    EXPECT_TRUE(Drew(gui, DebugLog::isShowError() ? "CloseError" : "OpenError"));

    click(35, 12);  // CloseDebug
    EXPECT_FALSE(show->debug);
    EXPECT_TRUE(show->tips.empty());
    EXPECT_FALSE(show->changeServer->activeSelf());
    EXPECT_FALSE(Drew(gui, "EnableDebug"));

    show.reset();
    engine.Quit();
    server.Stop();
    fs::remove_all(work);
}
