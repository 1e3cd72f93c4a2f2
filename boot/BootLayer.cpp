/*
 * Funnels the registrations of the layers through one std::call_once: the first call runs them in
 * the order listed, with the entry component's classes last, and later calls return at once. A
 * thread that calls during the first run waits for it to end.
 */
#include "boot/BootLayer.h"

#include <mutex>

#include "bridges/BridgesLayer.h"
#include "core/CoreLayer.h"
#include "diagnostics/DiagnosticsLayer.h"
#include "hotupdate/HotUpdateLayer.h"
#include "luahost/LuaHostLayer.h"
#include "net/NetLayer.h"
#include "resources/ResourcesLayer.h"
#include "scripting/ScriptingLayer.h"
#include "sound/SoundLayer.h"
#include "widgets/WidgetsLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterMainClasses();
}  // namespace lumora

namespace lumora {

void RegisterBootLayer() {
    // If a registration throws, the flag stays unset and the next call starts the list again from
    // the top.
    static std::once_flag once;
    std::call_once(once, [] {
        lumora::RegisterHotUpdateLayer();
        lumora::RegisterNetLayer();
        lumora::RegisterBridgesLayer();
        lumora::RegisterResourcesLayer();
        lumora::RegisterSoundLayer();
        lumora::RegisterWidgetsLayer();
        lumora::RegisterScriptingLayer();
        lumora::RegisterWidgetsLayer();
        lumora::RegisterLuaHostLayer();
        lumora::RegisterCoreLayer();
        lumora::RegisterDiagnosticsLayer();
        RegisterMainClasses();
    });
}

}  // namespace lumora
