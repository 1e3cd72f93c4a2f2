#include "luahost/LuaHostLayer.h"

#include <mutex>

#include "core/CoreLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterLuaHelperLuaClasses();
void RegisterLuaManagerClasses();
void RegisterLuaManagerType();
void RegisterDebugShowType();
}  // namespace lumora

namespace lumora {

void RegisterLuaHostLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        lumora::RegisterCoreLayer();
        RegisterLuaHelperLuaClasses();
        RegisterLuaManagerClasses();
        RegisterLuaManagerType();
        RegisterDebugShowType();
    });
}

}  // namespace lumora
