/*
 * Takes the game from finished resources to running scripts, then passes pause and focus changes
 * on to GlobalListener. It keeps no state of its own: the caller's initialize and lostAt are
 * updated by reference.
 */
#include "luahost/LuaHandOver.h"

#include <stdexcept>

#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/Util.h"
#include "engine/log/Console.h"
#include "engine/reflect/Registry.h"
#include "luahost/LuaHelper.h"
#include "luahost/LuaManager.h"

namespace lumora {

using engine::Debug;
using engine::Value;

void LuaHandOver::OnResourceInited(engine::Engine& e, bool& initialize) {
    Debug::LogWarning("OnResourceInited");
    OnInitialize(e, initialize);
}

void LuaHandOver::OnInitialize(engine::Engine& e, bool& initialize) {
    Debug::LogWarning("OnInitialize=================" + std::to_string(AppConst::DebugMode));
    auto lua = LuaHelper::GetLuaManager(e);
    if (!lua) throw std::runtime_error("OnInitialize: no LuaManager registered");
    lua->InitStart();
    if (Util::GetRunPlatform(e) == 5)
        Util::CallMethod(&e, "GameDataConst", "EnableDebug", {Value("127.0.0.1")});
    if (AppConst::DebugMode > 0) Facade::AddManagerByName(&e, "DebugShow");
    if (auto net = Facade::FindManager(&e, ManagerName::Network)) {
        // The class is looked up at run time, so the manager's C++ type is not needed here and one
        // without OnInit is passed over.
        const auto* cls = engine::Registry::Instance().ClassOf(net.get());
        if (cls && cls->FindMethod("OnInit")) cls->Invoke(net.get(), "OnInit", {});
    }
    // A script error in Game.OnInitOK is logged inside CallInitOK, not thrown, so initialize still
    // becomes true; an error from InitStart skips both steps.
    lua->CallInitOK();
    initialize = true;
}

void LuaHandOver::OnApplicationPause(engine::Engine& e, bool paused) {
    Util::CallMethod(&e, "GlobalListener", "OnApplicationPauseManager", {Value(paused)});
}

void LuaHandOver::OnApplicationFocus(engine::Engine& e, bool focused, double& lostAt) {
    if (!focused) {
        lostAt = Util::GetTimeStamp();
        return;
    }
    // Skips a focus gain with no recorded loss. Lost at 1000 and regained at 4500, the listener
    // receives 3500.
    if (lostAt > 0)
        Util::CallMethod(&e, "GlobalListener", "OnApplicationFocusManager",
                         {Value(Util::GetTimeStamp() - lostAt)});
}

void LuaHandOver::OnGameManagerDestroyed() {
    Debug::Log("~GameManager was destroyed");
}

}  // namespace lumora
