/*
 * Keeps a FramePump alive exactly as long as its component has a Lua state attached, and forwards
 * engine callbacks to it only while that state is open, so a closed state turns them into no-ops.
 */
#include "luabind/LuaLooper.h"

#include "engine/core/Engine.h"
#include "luabind/LuaState.h"

namespace lumora::luabind {

void LuaLooper::SetLuaState(LuaState* state) {
    // The old hook's lambda reads m_pump through this, so it goes before the pump is replaced;
    // repeated calls therefore never leave two hooks registered.
    Unhook();
    m_state = state;
    m_pump = state ? std::make_unique<FramePump>(*state) : nullptr;
    if (m_pump && enginePtr()) {
        m_pump->UseClock(&engine().time());
        m_endHook = engine().AddFrameHook(engine::FramePhase::EndOfFrame, [this] {
            if (m_pump && m_state && !m_state->closed()) m_pump->EndOfFrame();
        });
    }
}

void LuaLooper::Unhook() {
    if (m_endHook && enginePtr()) engine().RemoveFrameHook(m_endHook);
    m_endHook = 0;
}

void LuaLooper::Update() {
    if (!m_pump || !m_state || m_state->closed()) return;
    const auto& t = engine().time();
    m_pump->Update(t.deltaTime(), t.unscaledDeltaTime(), t.timeAsDouble());
}

void LuaLooper::LateUpdate() {
    if (m_pump && m_state && !m_state->closed()) m_pump->LateUpdate();
}

void LuaLooper::FixedUpdate() {
    if (m_pump && m_state && !m_state->closed())
        m_pump->FixedUpdate(engine().time().fixedDeltaTime());
}

void LuaLooper::OnDestroy() {
    Unhook();
    m_pump.reset();
    m_state = nullptr;
}

}  // namespace lumora::luabind
