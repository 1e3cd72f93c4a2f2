#include "bridges/BridgesLayer.h"

#include <mutex>

#include "core/CoreLayer.h"
#include "luahost/LuaHostLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterDownProjectClasses();
void RegisterEffectPointClasses();
}  // namespace lumora

namespace lumora {

void RegisterBridgesLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        lumora::RegisterCoreLayer();
        lumora::RegisterLuaHostLayer();
        RegisterDownProjectClasses();
        RegisterEffectPointClasses();
    });
}

}  // namespace lumora
