// The debug console's overlay as a person sees it (it draws with the engine's GUI).
#include <gtest/gtest.h>

#include "GoldenImage.h"
#include "diagnostics/DebugLog.h"
#include "diagnostics/DebugLogShow.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"

using namespace lumora;
using namespace lumora::engine;
using lumora::test::MatchesGolden;

// Clicks the console open as a player would, logs one message of each kind and compares the drawn
// frame with a stored picture.
TEST(ConsoleOverlay, OpenConsoleShowsItsButtonsAndColouredMessages) {
    PlatformProfile p;
    p.screenWidth = 320;
    p.screenHeight = 240;
    Engine engine(p);
    engine.console().SetPrintEnabled(false);
    // The log's state is static and outlives this engine, so it is reset before the test and again
    // at the end.
    DebugLog::Reset();
    FrameRenderer* renderer = FrameRenderer::Ensure(engine);
    ASSERT_NE(renderer, nullptr);
    auto show = GameObject::Create("GameManager", engine)->AddComponent<DebugLogShow>();
    engine.Step(1.f / 60);
    engine.input().InjectMousePosition({10, 230});
    // Press and release each get a frame of their own, so the GUI sees the button go down and then
    // up.
    engine.input().InjectMouseButton(0, true);
    engine.Step(1.f / 60);
    engine.input().InjectMouseButton(0, false);
    engine.Step(1.f / 60);
    ASSERT_TRUE(show->debug);
    engine.console().Log("hall ready");
    engine.console().LogWarning("slow frame");
    engine.console().LogError("socket closed");
    // The pointer leaves for the opposite corner, so the button just clicked is not drawn under it
    // in the compared frame.
    engine.input().InjectMousePosition({300, 10});
    engine.Step(1.f / 60);
    Texture2D frame(0, 0);
    std::string error;
    ASSERT_TRUE(renderer->ReadPixels(frame, error)) << error;
    EXPECT_TRUE(MatchesGolden(frame, "console"));
    DebugLog::Reset();
}
