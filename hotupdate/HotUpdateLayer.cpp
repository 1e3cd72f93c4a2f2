/*
 * Registers this layer's classes once per process, after the layers it builds on.
 */
#include "hotupdate/HotUpdateLayer.h"

#include <mutex>

#include "bridges/BridgesLayer.h"
#include "core/CoreLayer.h"
#include "core/StaticRecords.h"
#include "hotupdate/DownloadUrlManager.h"
#include "luahost/LuaHostLayer.h"
#include "resources/ResourcesLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
// Declared by hand instead of through headers: a new *_reg.cpp needs a line here and a call below.
void RegisterDownloadUrlManagerClasses();
void RegisterGameManagerClasses();
void RegisterUpdatePanelClasses();
}  // namespace lumora

namespace lumora {

void RegisterHotUpdateLayer() {
    static std::once_flag once;
    // Concurrent callers wait here until the first has finished, so each returns with registration
    // complete.
    std::call_once(once, [] {
        lumora::RegisterCoreLayer();
        lumora::RegisterLuaHostLayer();
        lumora::RegisterResourcesLayer();
        lumora::RegisterBridgesLayer();
        RegisterDownloadUrlManagerClasses();
        RegisterGameManagerClasses();
        RegisterUpdatePanelClasses();
        StaticRecords::AddReset(&DownloadUrlManager::Reset);
    });
}

}  // namespace lumora
