#include "net/NetLayer.h"

#include <mutex>

#include "core/CoreLayer.h"
#include "luahost/LuaHostLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterByteBufferLuaClasses();
void RegisterByteBufferClasses();
void RegisterNetworkManagerClasses();
void RegisterProtocalClasses();
}  // namespace lumora

namespace lumora {

void RegisterNetLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        lumora::RegisterCoreLayer();
        lumora::RegisterLuaHostLayer();
        RegisterByteBufferClasses();
        RegisterByteBufferLuaClasses();
        RegisterNetworkManagerClasses();
        RegisterProtocalClasses();
    });
}

}  // namespace lumora
