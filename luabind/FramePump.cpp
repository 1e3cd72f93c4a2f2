/*
 * Connects four engine frame phases to the script's global functions and to the coroutine phases.
 * Attach registers hooks that read the engine's time and call the same public methods a component
 * can call directly. Within a phase the global function runs first and the parked coroutines after
 * it. Hooks capture this object, so Detach must remove them before it goes, which the destructor
 * does.
 */
#include "luabind/FramePump.h"

#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "luabind/Coroutines.h"
#include "luabind/LuaState.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

FramePump::~FramePump() {
    Detach();
    UseClock(nullptr);
}

void FramePump::UseClock(const engine::Time* clock) {
    if (clock == m_clock) return;
    Coroutines* c = m_state.coroutines();
    // A new clock always replaces the old one, but null clears the coroutines' clock only if it is
    // still the one this pump gave, so a clock set by another owner stays. The comparison needs
    // the old m_clock, hence the assignment comes last.
    if (c && (clock || c->clock() == m_clock)) c->SetClock(clock);
    m_clock = clock;
}

void FramePump::Attach(engine::Engine& e) {
    // Removes earlier hooks first; otherwise attaching twice would run each phase twice per frame.
    Detach();
    m_engine = &e;
    UseClock(&e.time());
    using engine::FramePhase;
    m_hooks[0] = e.AddFrameHook(FramePhase::FixedUpdate,
                                [this] { FixedUpdate(m_engine->time().fixedDeltaTime()); });
    m_hooks[1] = e.AddFrameHook(FramePhase::Update, [this] {
        const auto& t = m_engine->time();
        Update(t.deltaTime(), t.unscaledDeltaTime(), t.timeAsDouble());
    });
    m_hooks[2] = e.AddFrameHook(FramePhase::LateUpdate, [this] { LateUpdate(); });
    m_hooks[3] = e.AddFrameHook(FramePhase::EndOfFrame, [this] { EndOfFrame(); });
}

void FramePump::Detach() {
    if (!m_engine) return;
    for (auto id : m_hooks)
        if (id) m_engine->RemoveFrameHook(id);
    for (auto& id : m_hooks) id = 0;
    m_engine = nullptr;
    UseClock(nullptr);
}

void FramePump::CallGlobal(const char* name, int nargs, const double* args) {
    lua_State* L = m_state.L();
    if (!L || !enabled) return;
    StackGuard g(L);
    lua_getglobal(L, name);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        g.Check();
        return;
    }
    for (int i = 0; i < nargs; ++i) lua_pushnumber(L, args[i]);
    try {
        LuaState::PCall(L, nargs);
    } catch (const LuaException& e) {
        engine::Debug::LogError(e.what());
    }
    lua_settop(L, g.top());
    g.Check();
}

void FramePump::Update(float deltaTime, float unscaledDeltaTime, double time) {
    double a[2] = {deltaTime, unscaledDeltaTime};
    CallGlobal("Update", 2, a);
    // `enabled` is read again after the global has run, so a pump switched off during Update
    // resumes no coroutines.
    if (Coroutines* c = m_state.coroutines(); c && enabled) c->OnFrame(time);
    ++m_frames;
}

void FramePump::LateUpdate() {
    CallGlobal("LateUpdate", 0, nullptr);
}

void FramePump::FixedUpdate(float fixedDeltaTime) {
    double a[1] = {fixedDeltaTime};
    CallGlobal("FixedUpdate", 1, a);
    if (Coroutines* c = m_state.coroutines(); c && enabled) c->OnFixedStep();
}

void FramePump::EndOfFrame() {
    if (Coroutines* c = m_state.coroutines(); c && enabled) c->OnEndOfFrame();
    // Runs even when the pump is disabled, so dropped references are still released.
    m_state.Collect();
}

}  // namespace lumora::luabind
