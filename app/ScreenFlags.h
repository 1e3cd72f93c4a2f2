#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

namespace lumora::engine {
class Engine;
class GameWindow;
}  // namespace lumora::engine

namespace lumora::app {

// The picture options of the commands that run the player (run, lua, demo):
//   --window [WxH]      show the frames in a desktop window fed by its mouse, touch, keys and
//                       typing; closing it quits the player as Application.Quit does
//   --screenshot FILE   write the frame as a PNG (at --at-frame N, default 1; the player goes on)
struct ScreenFlags {
    std::string window;  // "" off; "auto" the screen size; else WxH
    bool windowOn = false;
    std::string screenshot;
    int atFrame = 1;

    void Add(CLI::App& cmd);
    // Opens the window or the headless renderer the flags ask for; throws std::runtime_error
    // with a one-line message when that fails. The caller keeps the window (null without
    // --window) in a local made after the engine, so that it closes before the engine goes.
    [[nodiscard]] std::shared_ptr<engine::GameWindow> Apply(engine::Engine& engine) const;

private:
    mutable int m_frames = 0;
};

}  // namespace lumora::app
