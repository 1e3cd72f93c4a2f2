#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/FramePhase.h"

namespace lumora::engine {

class Engine;

// A desktop window showing an engine's frames: its renderer draws into the window, and SDL's
// mouse, touch, wheel, key and text events feed the engine's Input (applied at the next frame).
// Escape (and Android's back key) arrive as KeyCode.Escape; focus and minimising reach the
// components as focus and pause; closing the window quits the application as
// Application.Quit does (OnApplicationQuit, then the loop ends); resizing resizes the screen.
class GameWindow {
public:
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Null with `error` set when there is no display or SDL cannot open a window.
    static std::unique_ptr<GameWindow> Open(Engine& engine, int width, int height,
                                            const std::string& title, std::string& error);
    // Takes the events SDL has queued (each frame does this).
    void PumpEvents();
    SDL_Window* sdl() const { return m_window; }
    uint32_t windowId() const { return SDL_GetWindowID(m_window); }

private:
    explicit GameWindow(Engine& engine) : m_engine(engine) {}
    void Handle(const SDL_Event& e);
    void Close();

    Engine& m_engine;
    SDL_Window* m_window = nullptr;
    FrameHookId m_hook = 0;
    bool m_composing = false;
};

}  // namespace lumora::engine
