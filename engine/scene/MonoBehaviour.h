#pragma once

#include "engine/scene/Behaviour.h"

namespace lumora::engine {

// Base of the shell's own components.
class MonoBehaviour : public Behaviour {
public:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour&) = default;  // field copy, for Instantiate
    const char* TypeName() const override { return "MonoBehaviour"; }
};

}  // namespace lumora::engine
