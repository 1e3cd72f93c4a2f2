/*
 * Gives scripts one static call per manager, plus a class lookup and two callbacks that hand data
 * to a script function. The manager getters ask the Facade on each call and cache nothing here, so
 * a manager registered later is found by the next call.
 */
#include "luahost/LuaHelper.h"

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/log/Console.h"
#include "engine/reflect/Registry.h"
#include "luahost/LuaManager.h"

namespace lumora {

std::shared_ptr<engine::Object> LuaHelper::GetGameManager(engine::Engine& e) {
    return Facade::FindManager(&e, ManagerName::Game);
}
std::shared_ptr<engine::Object> LuaHelper::GetPanelManager(engine::Engine& e) {
    return Facade::FindManager(&e, ManagerName::Panel);
}
std::shared_ptr<engine::Object> LuaHelper::GetResManager(engine::Engine& e) {
    return Facade::FindManager(&e, ManagerName::Resource);
}
std::shared_ptr<engine::Object> LuaHelper::GetNetManager(engine::Engine& e) {
    return Facade::FindManager(&e, ManagerName::Network);
}
std::shared_ptr<engine::Object> LuaHelper::GetSoundManager(engine::Engine& e) {
    return Facade::FindManager(&e, ManagerName::Sound);
}
std::shared_ptr<engine::Object> LuaHelper::GetTPManager(engine::Engine& e) {
    return Facade::FindManager(&e, ManagerName::TPManager);
}
std::shared_ptr<engine::Object> LuaHelper::GetSceneManager(engine::Engine& e) {
    return Facade::FindManager(&e, ManagerName::Scene);
}
// The Facade returns a plain engine object, so the cast also gives null when the object registered
// under this name is not a LuaManager.
std::shared_ptr<LuaManager> LuaHelper::GetLuaManager(engine::Engine& e) {
    return std::dynamic_pointer_cast<LuaManager>(Facade::FindManager(&e, ManagerName::Lua));
}
std::shared_ptr<engine::Object> LuaHelper::GetFPS(engine::Engine& e) {
    return Facade::FindManager(&e, ManagerName::Fps);
}

// Takes no engine, unlike the getters above: the class registry is a single instance for the
// process.
const engine::ClassInfo* LuaHelper::GetType(const std::string& className) {
    return engine::Registry::Instance().Find(className);
}

void LuaHelper::OnCallLuaFunc(const engine::Bytes& bytes,
                              const std::shared_ptr<engine::ScriptFunction>& func) {
    // The call comes before the log line, so an exception from it would leave the length unlogged.
    // A null or invalid function is skipped, but the length is still logged.
    if (func && func->IsValid()) func->Call({engine::Value(bytes)});
    engine::Debug::LogWarning("OnCallLuaFunc length:>>" + std::to_string(bytes.size()));
}

void LuaHelper::OnJsonCallFunc(const std::string& data,
                               const std::shared_ptr<engine::ScriptFunction>& func) {
    // Logged before the call, the reverse of OnCallLuaFunc, so the data is in the log even if the
    // function fails.
    engine::Debug::LogWarning("OnJsonCallback data:>>" + data + " lenght:>>" +
                              std::to_string(data.size()));
    if (func && func->IsValid()) func->Call({engine::Value(data)});
}

}  // namespace lumora
