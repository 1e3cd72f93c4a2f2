#include "engine/reflect/ClassBuilder.h"
#include "luabind/LuaState.h"
#include "luahost/LuaConst.h"
#include "luahost/LuaHelper.h"
#include "luahost/LuaManager.h"

namespace lumora {
namespace {

using engine::ClassRegistrar;
using engine::Value;

struct LuaHelperTag {};

struct LuaConstTag {};

}  // namespace

void RegisterLuaManagerClasses() {
    ClassRegistrar<LuaManager> managerReg{
        "LuaManager", [](auto& c) {
            c.Base("Manager");
            // The state is the binding's own object; scripts get a light handle they can pass back.
            c.Method("getLuaState", [](LuaManager& m) { return m.getLuaState() != nullptr; });
            c.Method("InitStart", &LuaManager::InitStart);
            c.Method("DoString", [](LuaManager& m, const std::string& chunk) {
                return Value(m.DoString(chunk));
            });
            c.Method("DoString",
                     [](LuaManager& m, const std::string& chunk, const std::string& name) {
                         return Value(m.DoString(chunk, name));
                     });
            c.Method("DoFile",
                     [](LuaManager& m, const std::string& name) { return Value(m.DoFile(name)); });
            c.Method("CallFunction", [](LuaManager& m, const std::string& name) {
                auto r = m.CallFunction(name, {});
                return r ? Value(*r) : Value();
            });
            c.Method("CallFunction", [](LuaManager& m, const std::string& name, const Value& a) {
                auto r = m.CallFunction(name, {a});
                return r ? Value(*r) : Value();
            });
            c.Method("CallFunction",
                     [](LuaManager& m, const std::string& name, const Value& a, const Value& b) {
                         auto r = m.CallFunction(name, {a, b});
                         return r ? Value(*r) : Value();
                     });
            c.Method("LuaGC", &LuaManager::LuaGC);
            c.Method("Close", &LuaManager::CloseFromScript);
        }};

    ClassRegistrar<LuaHelperTag> helperReg{
        "LuaHelper", [](auto& c) {
            c.Static();
            c.StaticMethod("GetGameManager", &LuaHelper::GetGameManager);
            c.StaticMethod("GetPanelManager", &LuaHelper::GetPanelManager);
            c.StaticMethod("GetResManager", &LuaHelper::GetResManager);
            c.StaticMethod("GetNetManager", &LuaHelper::GetNetManager);
            c.StaticMethod("GetSoundManager", &LuaHelper::GetSoundManager);
            c.StaticMethod("GetTPManager", &LuaHelper::GetTPManager);
            c.StaticMethod("GetSceneManager", &LuaHelper::GetSceneManager);
            c.StaticMethod("GetLuaManager", &LuaHelper::GetLuaManager);
            c.StaticMethod("GetFPS", &LuaHelper::GetFPS);
            c.StaticMethod("GetType", [](const std::string& name) {
                const engine::ClassInfo* cls = LuaHelper::GetType(name);
                return cls ? Value(cls->name()) : Value();
            });
            c.StaticMethod("OnCallLuaFunc", &LuaHelper::OnCallLuaFunc);
            c.StaticMethod("OnJsonCallFunc", &LuaHelper::OnJsonCallFunc);
        }};

    ClassRegistrar<LuaConstTag> constReg{
        "LuaConst", [](auto& c) {
            c.Static();
            c.StaticField("luaDir", &LuaConst::luaDir);
            c.StaticField("bindingDir", &LuaConst::bindingDir);
            c.StaticField("osDir", &LuaConst::osDir);
            c.StaticField("luaResDir", &LuaConst::luaResDir);
            c.StaticField("zbsDir", &LuaConst::zbsDir);
            c.StaticField("openLuaSocket", &LuaConst::openLuaSocket);
            c.StaticField("openLuaDebugger", &LuaConst::openLuaDebugger);
        }};
}

}  // namespace lumora
