#pragma once

#include <memory>

#include "engine/core/FramePhase.h"
#include "engine/scene/MonoBehaviour.h"
#include "luabind/FramePump.h"

namespace lumora::luabind {

class LuaState;

// The frame pump as a component: attached to a scene object, it forwards that object's
// Update, LateUpdate and FixedUpdate and the engine's end of frame to scripts (FramePump has
// the Lua-side names) and goes when its object goes.
class LuaLooper : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "LuaLooper"; }
    std::shared_ptr<engine::Component> Clone() const override { return nullptr; }

    void SetLuaState(LuaState* state);
    LuaState* luaState() const { return m_state; }
    FramePump* pump() const { return m_pump.get(); }

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Unhook();

    LuaState* m_state = nullptr;
    std::unique_ptr<FramePump> m_pump;
    engine::FrameHookId m_endHook = 0;
};

}  // namespace lumora::luabind
