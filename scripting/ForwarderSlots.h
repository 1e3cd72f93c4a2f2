#pragma once

#include <memory>

#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"

namespace lumora {

// The six script slots the lifecycle and collision forwarders share. A replaced function is
// only dropped: the binding releases it when it collects it.
class ForwarderSlots {
public:
    using Fn = std::shared_ptr<engine::ScriptFunction>;

    Fn updateFunc, lateUpdateFunc, fixedUpdateFunc, collEnterFunc, collStayFunc, collExitFunc;

    // Ends a call still open on the function, then empties the slot; an empty slot stays so.
    static void Clear(Fn& slot) {
        if (!slot) return;
        slot->EndPCall();
        slot.reset();
    }
    // The destroy clean-up's order.
    void ClearAll() {
        Clear(collEnterFunc);
        Clear(collExitFunc);
        Clear(collStayFunc);
        Clear(updateFunc);
        Clear(lateUpdateFunc);
        Clear(fixedUpdateFunc);
    }

    void Tick(const Fn& f, float dt) {
        if (!f || !f->IsValid()) return;
        m_args.resize(1);
        m_args[0] = engine::Value(dt);
        Call(f);
    }
    void Contact(const Fn& f, engine::Object* other) {
        if (!f || !f->IsValid() || !other) return;
        m_args.resize(1);
        m_args[0] = engine::Value(other->shared_from_this());
        Call(f);
    }

private:
    void Call(const Fn& f) {
        Fn keep = f;  // the function may clear its own slot while it runs
        try {
            keep->Call(m_args);
        } catch (...) {
            m_args[0] = engine::Value();
            throw;
        }
        m_args[0] = engine::Value();
    }
    engine::ValueList m_args;  // kept between calls: ticks run every frame
};

}  // namespace lumora
