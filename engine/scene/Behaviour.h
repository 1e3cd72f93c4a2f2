#pragma once

#include "engine/scene/Component.h"

namespace lumora::engine {

// A component that can be switched off: while disabled it gets no per-frame hooks.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;  // field copy, for Instantiate
    const char* TypeName() const override { return "Behaviour"; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
};

}  // namespace lumora::engine
