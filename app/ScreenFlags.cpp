/*
 * Adds the window and screenshot options to a command and carries them out on an engine. Add binds
 * the options to the struct's fields; Apply, called after parsing, opens the window and installs a
 * frame hook that requests the screenshot.
 */
#include "app/ScreenFlags.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GameWindow.h"

namespace lumora::app {

void ScreenFlags::Add(CLI::App& cmd) {
    cmd.add_option("--window", window,
                   "Show the player in a window (optional size WxH); its mouse (also as touch 0), "
                   "touches, keys and typing are the input, and closing it quits")
        ->expected(0, 1)
        ->default_str("auto")
        ->each([this](const std::string&) { windowOn = true; });
    cmd.add_option("--screenshot", screenshot, "Write what the player shows as a PNG");
    cmd.add_option("--at-frame", atFrame, "Frame of the screenshot (default 1)")
        ->check(CLI::PositiveNumber);
}

std::shared_ptr<engine::GameWindow> ScreenFlags::Apply(engine::Engine& engine) const {
    std::shared_ptr<engine::GameWindow> opened;
    // The flag decides, not the text: a bare --window carries no size and then takes the engine's
    // screen size.
    if (windowOn) {
        int w = engine.screen().width(), h = engine.screen().height();
        // Both numbers must be read and be positive: "1280x720" gives w = 1280 and h = 720, while
        // "1280" or "0x720" throws.
        if (!window.empty() && window != "auto" &&
            (std::sscanf(window.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0))
            throw std::runtime_error("--window wants WxH, got '" + window + "'");
        std::string error;
        opened = engine::GameWindow::Open(engine, w, h, "Lumora", error);
        if (!opened) throw std::runtime_error(error);
    }
    if (screenshot.empty()) return opened;
    if (!engine::FrameRenderer::Ensure(engine))
        throw std::runtime_error("no renderer for --screenshot");
    // Asked for during the frame's update, written once that frame is drawn.
    engine.AddFrameHook(engine::FramePhase::Update, [this, &engine] {
        // The equality test makes the request once. The hook uses this object's fields, so the
        // struct must outlive the engine's frames.
        if (++m_frames == atFrame)
            if (engine::FrameRenderer* r = engine.renderer()) r->RequestScreenshot(screenshot);
    });
    return opened;
}

}  // namespace lumora::app
