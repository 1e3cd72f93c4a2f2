#include "scripting/ScriptingLayer.h"

#include <mutex>

#include "core/CoreLayer.h"
#include "luahost/LuaHostLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterForwardersClasses();
void RegisterReflectionClasses();
void RegisterScriptingClasses();
}  // namespace lumora

namespace lumora {

void RegisterScriptingLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        lumora::RegisterCoreLayer();
        lumora::RegisterLuaHostLayer();
        RegisterForwardersClasses();
        RegisterReflectionClasses();
        RegisterScriptingClasses();
    });
}

}  // namespace lumora
