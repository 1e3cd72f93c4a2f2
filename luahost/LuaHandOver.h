#pragma once

namespace lumora::engine {
class Engine;
}

namespace lumora {

// The game manager's side (for its engine) of the hand-over to Lua and of pause and focus
// forwarding. The game manager calls these from its own entry points; `initialize` is its flag that
// ends the download watchdog.
class LuaHandOver {
public:
    // Logs the warning "OnResourceInited" and runs OnInitialize.
    static void OnResourceInited(engine::Engine& e, bool& initialize);
    // Start sequence, editor debug hook, on-screen console (DebugMode > 0), the network
    // manager's OnInit, Game.OnInitOK, then initialize = true. An error in an entry script is
    // raised from here: OnInitOK is not called and initialize stays false.
    static void OnInitialize(engine::Engine& e, bool& initialize);

    // GlobalListener.OnApplicationPauseManager(paused).
    static void OnApplicationPause(engine::Engine& e, bool paused);
    // Losing focus stores Util::GetTimeStamp() in lostAt; regaining it with lostAt > 0 calls
    // GlobalListener.OnApplicationFocusManager(milliseconds since). lostAt stays.
    static void OnApplicationFocus(engine::Engine& e, bool focused, double& lostAt);
    // Logs "~GameManager was destroyed".
    static void OnGameManagerDestroyed();
};

}  // namespace lumora
