#include "luabind/FramePump.h"

#include "engine/log/Console.h"
#include "luabind/Coroutines.h"
#include "luabind/LuaState.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

FramePump::~FramePump() {
    if (m_alive) *m_alive = false;
}

void FramePump::Attach(engine::Engine& e) { m_engine = &e; }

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
    if (Coroutines* c = m_state.coroutines(); c && enabled) c->OnFrame(time);
    ++m_frames;
}

void FramePump::LateUpdate() { CallGlobal("LateUpdate", 0, nullptr); }

void FramePump::FixedUpdate(float fixedDeltaTime) {
    double a[1] = {fixedDeltaTime};
    CallGlobal("FixedUpdate", 1, a);
    if (Coroutines* c = m_state.coroutines(); c && enabled) c->OnFixedStep();
}

void FramePump::EndOfFrame() {
    if (Coroutines* c = m_state.coroutines(); c && enabled) c->OnEndOfFrame();
    m_state.Collect();
}

}  // namespace lumora::luabind
