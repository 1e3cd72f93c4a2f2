#pragma once

#include <optional>
#include <string>

#include "engine/reflect/Value.h"

namespace lumora {

// What the core needs of the Lua side, without knowing Lua: the Lua manager implements it and
// is found in the manager registry under "LuaManager".
class ILuaCaller {
public:
    virtual ~ILuaCaller() = default;
    // Calls the global function of that dotted name ("GlobalListener.OnApplicationPause") with
    // args in one protected call; its results, or nothing when the function does not exist.
    virtual std::optional<engine::ValueList> CallFunction(const std::string& funcName,
                                                          const engine::ValueList& args) = 0;
    // A full collection of the Lua state.
    virtual void LuaGC() = 0;
};

}  // namespace lumora
