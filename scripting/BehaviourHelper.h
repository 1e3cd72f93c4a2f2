#pragma once

#include "engine/physics/Collision.h"
#include "engine/scene/MonoBehaviour.h"
#include "scripting/ForwarderSlots.h"

namespace lumora {

// Forwards the frame, late-frame and physics-step ticks and the 3D contacts of its object to Lua.
// A trigger's beginning calls collEnterFunc like a collision's; its stay and end call nothing.
class BehaviourHelper : public engine::MonoBehaviour,
                        public engine::ContactReceiver,
                        public ForwarderSlots {
public:
    const char* TypeName() const override { return "BehaviourHelper"; }

    void AddUpdateFunc(const Fn& luac) { updateFunc = luac; }
    void AddLateUpdateFunc(const Fn& luac) { lateUpdateFunc = luac; }
    void AddFixedUpdateFunc(const Fn& luac) { fixedUpdateFunc = luac; }
    void AddCollEnterFunc(const Fn& luac) { collEnterFunc = luac; }
    void AddCollStayFunc(const Fn& lua) { collStayFunc = lua; }
    void AddCollExitFunc(const Fn& lua) { collExitFunc = lua; }
    void RemoveUpdateFunc() { Clear(updateFunc); }
    void RemoveLateUpdateFunc() { Clear(lateUpdateFunc); }
    void RemoveFixedUpdateFunc() { Clear(fixedUpdateFunc); }
    void RemoveEnterFunc() { Clear(collEnterFunc); }
    void RemoveStayFunc() { Clear(collStayFunc); }
    void RemoveExitFunc() { Clear(collExitFunc); }
    // The destroy clean-up: every slot, then one ClearMemory.
    void CleanUp();

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override { CleanUp(); }
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace lumora
