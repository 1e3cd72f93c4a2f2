/*
 * Registers the layers below and then this layer's own classes, once per process, however many
 * callers ask.
 */
#include "resources/ResourcesLayer.h"

#include <mutex>

#include "core/CoreLayer.h"
#include "luahost/LuaHostLayer.h"
#include "scripting/ScriptingLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterPanelManagerClasses();
void RegisterResourceManagerClasses();
void RegisterSceneLoadManagerClasses();
}  // namespace lumora

namespace lumora {

void RegisterResourcesLayer() {
    static std::once_flag once;
    // A second thread arriving meanwhile waits here until the first has finished registering
    // everything.
    std::call_once(once, [] {
        lumora::RegisterCoreLayer();
        lumora::RegisterLuaHostLayer();
        lumora::RegisterScriptingLayer();
        RegisterPanelManagerClasses();
        RegisterResourceManagerClasses();
        RegisterSceneLoadManagerClasses();
    });
}

}  // namespace lumora
