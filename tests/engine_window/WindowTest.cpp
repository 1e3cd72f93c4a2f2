/*
 * Draws one small scene twice, once in a real window on a private X server and once in an engine
 * with no window, and compares the two pictures pixel by pixel. Before that, mouse events pushed
 * into SDL's queue must click the button in the windowed engine, and at the end an SDL quit event
 * must reach it. Both engines get the same profile and the same scene builder, so a difference in
 * the pictures comes from the way they are drawn. The windowed picture travels through a
 * screenshot file, the headless one is read from its renderer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "SdlEvents.h"
#include "Xvfb.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GameWindow.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventSystem.h"

using namespace lumora::engine;
using lumora::engine::test::Xvfb;

namespace {

PlatformProfile Small() {
    PlatformProfile p;
    p.screenWidth = 160;
    p.screenHeight = 120;
    return p;
}

// The background has the full 160x120 of the profile and the button 80x40 in its middle, so (80,
// 60) hits the button and (5, 5) the background. The label gives up raycasts so that the press
// lands on the button's own image.
std::shared_ptr<Button> BuildScene(Engine& e) {
    GameObject::Create("EventSystem", e)->AddComponent<EventSystem>();
    auto canvas = GameObject::CreateUI("Canvas", e);
    canvas->AddComponent<Canvas>();
    auto bg = GameObject::CreateUI("Bg", e);
    bg->transform()->SetParent(canvas->transform(), false);
    bg->rectTransform()->setSizeDelta({160, 120});
    bg->AddComponent<Image>()->setColor({0.2f, 0.3f, 0.4f, 1});
    auto go = GameObject::CreateUI("Button", e);
    go->transform()->SetParent(canvas->transform(), false);
    go->rectTransform()->setSizeDelta({80, 40});
    go->AddComponent<Image>()->setColor({0.9f, 0.7f, 0.2f, 1});
    auto label = GameObject::CreateUI("Label", e);
    label->transform()->SetParent(go->transform(), false);
    label->rectTransform()->setSizeDelta({80, 40});
    auto t = label->AddComponent<Text>();
    t->setText("OK 好");
    t->setFontSize(18);
    t->setAlignment(TextAnchor::MiddleCenter);
    t->setColor({0, 0, 0, 1});
    t->raycastTarget = false;
    return go->AddComponent<Button>();
}

Texture2D Load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    Texture2D t(0, 0);
    std::string error;
    // A gtest ASSERT needs a function returning void, so a failed decode is recorded here and the
    // caller carries on.
    EXPECT_TRUE(t.LoadImage(b.data(), b.size(), error)) << error;
    return t;
}

}  // namespace

TEST(WindowTest, ARealWindowTakesAClickAndShowsWhatHeadlessDraws) {
    // Declared first and so destroyed last: the server must outlive the window connected to it,
    // and the window goes before the engine it draws for.
    Xvfb x;
    if (x.display.empty()) GTEST_SKIP() << "no X server for the window test: " << x.problem;
    // SDL reads both variables when its video part starts, so they must be set before the window
    // opens.
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    Engine engine{Small()};
    auto button = BuildScene(engine);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    std::string error;
    auto window = GameWindow::Open(engine, 160, 120, "lumora test", error);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_EQ(engine.screen().width(), 160);
    engine.RunFrames(3);

    // A click in the button's middle, as SDL delivers it from the window.
    auto push = [&](Uint32 type, int px, int py) {
        test::PushMouse(window->windowId(), type, px, py);
    };
    push(SDL_MOUSEMOTION, 80, 60);
    push(SDL_MOUSEBUTTONDOWN, 80, 60);
    // The window takes events at the end of a frame and the next frame sees them. Two frames here
    // let the press be seen before the release is queued.
    engine.RunFrames(2);
    push(SDL_MOUSEBUTTONUP, 80, 60);
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 1);
    // Outside the button: no click.
    push(SDL_MOUSEBUTTONDOWN, 5, 5);
    engine.RunFrames(2);
    push(SDL_MOUSEBUTTONUP, 5, 5);
    engine.RunFrames(2);
    EXPECT_EQ(clicks, 1);

    auto dir = std::filesystem::temp_directory_path();
    std::string shot = (dir / "lumora_window.png").string();
    engine.renderer()->RequestScreenshot(shot);
    // The request is served by this frame, so the file must not be loaded before it has run.
    engine.RunFrames(1);
    Texture2D windowed = Load(shot);

    Engine headless{Small()};
    BuildScene(headless);
    FrameRenderer* r = FrameRenderer::Ensure(headless);
    ASSERT_NE(r, nullptr);
    headless.RunFrames(2);
    Texture2D expected(0, 0);
    ASSERT_TRUE(r->ReadPixels(expected, error)) << error;
    ASSERT_EQ(windowed.width(), expected.width());
    ASSERT_EQ(windowed.height(), expected.height());
    // GL and the software rasteriser may place an edge a pixel apart: a pixel counts as wrong
    // only when no neighbour of it in the headless picture matches it.
    auto close = [](std::array<uint8_t, 4> a, std::array<uint8_t, 4> b) {
        // Alpha is left out. Per colour channel a difference of 24 still matches: 51 against 75
        // passes, 51 against 76 does not.
        for (int c = 0; c < 3; ++c)
            if (std::abs(a[c] - b[c]) > 24) return false;
        return true;
    };
    int bad = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int xx = 0; xx < expected.width(); ++xx) {
            bool ok = false;
            for (int dy = -1; dy <= 1 && !ok; ++dy)
                for (int dx = -1; dx <= 1 && !ok; ++dx)
                    ok = close(windowed.GetPixel32(xx, y), expected.GetPixel32(xx + dx, y + dy));
            bad += !ok;
        }
    // One percent of 160 x 120 is 192, so at most 191 wrong pixels pass.
    EXPECT_LT(bad, expected.width() * expected.height() / 100)
        << "window renderer: " << engine.renderer()->device().driverName();
    // Any earlier failed check in this test counts here, a wrong click count too. The copy must be
    // made before the screenshot is removed below.
    if (HasFailure())
        std::filesystem::copy_file(shot, dir / "lumora_window_failed.png",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(shot);

    // Closing the window quits.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.RunFrames(1);
    EXPECT_TRUE(engine.quitRequested());
}
