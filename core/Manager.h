#pragma once

#include "core/Base.h"

namespace lumora {

// Base of the framework's managers (game, Lua, panel, sound, ...). Its start and per-frame
// hooks are empty; they are left to the engine's defaults so that a manager that does not
// override them costs nothing per frame.
class Manager : public Base {
public:
    const char* TypeName() const override { return "Manager"; }
};

}  // namespace lumora
