#pragma once

#include "engine/core/FramePhase.h"

namespace lumora::engine {
class Engine;
class Time;
}  // namespace lumora::engine

namespace lumora::luabind {

class LuaState;

// Forwards the engine's frame phases to scripts. Lua-side names (each called only when the
// script defines it; an error is logged to the console and the frame goes on):
//   Update(deltaTime, unscaledDeltaTime)   every frame, after the components' Update
//   LateUpdate()                           every frame, after the components' LateUpdate
//   FixedUpdate(fixedDeltaTime)            every physics step
// and resumes the coroutines parked in each phase (Coroutines). The end of each frame is the
// binding's safe point: dropped LuaFunction references are released there.
class FramePump {
public:
    explicit FramePump(LuaState& state) : m_state(state) {}
    ~FramePump();

    // Hooks itself into the engine's frame phases (Engine::AddFrameHook); detached on destruction
    // or by Detach.
    void Attach(engine::Engine& e);
    void Detach();
    engine::Engine* engine() const { return m_engine; }
    // Gives the coroutine helpers the engine's clock (Attach does it; a pump driven by a
    // component calls it); null, or the pump's end, takes it back.
    void UseClock(const engine::Time* clock);

    void Update(float deltaTime, float unscaledDeltaTime, double time);
    void LateUpdate();
    void FixedUpdate(float fixedDeltaTime);
    void EndOfFrame();

    bool enabled = true;
    int frames() const { return m_frames; }

private:
    void CallGlobal(const char* name, int nargs, const double* args);

    LuaState& m_state;
    engine::Engine* m_engine = nullptr;
    const engine::Time* m_clock = nullptr;
    engine::FrameHookId m_hooks[4] = {0, 0, 0, 0};
    int m_frames = 0;
};

}  // namespace lumora::luabind
