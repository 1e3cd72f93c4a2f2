/*
 * Describes three classes to the reflection layer so that scripts can use them: the Lua manager as
 * an object with methods, and LuaHelper and LuaConst as static classes. Each registrar takes the
 * script-side name and a lambda that fills in a class builder. Small lambdas stand in where a C++
 * signature does not fit a script call, as with default arguments or optional results; the rest is
 * bound by plain pointer. The bound functions do not run here, only when they are called through
 * the binding.
 */
#include "engine/reflect/ClassBuilder.h"
#include "luabind/LuaState.h"
#include "luahost/LuaConst.h"
#include "luahost/LuaHelper.h"
#include "luahost/LuaManager.h"

namespace lumora {
namespace {

using engine::ClassRegistrar;
using engine::Value;

// An empty type that gives the registrar its own template argument; the functions bound under it
// belong to LuaHelper.
struct LuaHelperTag {};

// Same role for the settings: the bound fields live in LuaConst, and no object of this type is
// made here.
struct LuaConstTag {};

}  // namespace

// The three registrars are locals that nothing reads afterwards, so the registration is purely
// their side effect.
void RegisterLuaManagerClasses() {
    ClassRegistrar<LuaManager> managerReg{
        "LuaManager", [](auto& c) {
            c.Base("Manager").Doc(
                "The one Lua machine: runs chunks and files, calls functions, collects garbage");
            // The state is the binding's own object; scripts get a light handle they can pass back.
            c.Method("getLuaState", [](LuaManager& m) {
                 // The result is a plain boolean, true while the manager holds a state object. The
                 // pointer itself is not handed out, so a script cannot keep it past Close.
                 return m.getLuaState() != nullptr;
             }).Doc("Whether the Lua machine exists");
            c.Method("InitStart", &LuaManager::InitStart)
                .Doc(
                    "Starts the scripts: search paths, script bundles, the frame pump and the "
                    "entry scripts");
            // A default argument is not part of a C++ function's type, so the short form needs its
            // own lambda. It leaves the chunk name at "LuaManager.DoString", which the second
            // overload replaces with the caller's.
            c.Method("DoString", [](LuaManager& m, const std::string& chunk) {
                 return Value(m.DoString(chunk));
             }).Doc("Runs a chunk and returns its results", {"chunk"});
            c.Method("DoString", [](LuaManager& m, const std::string& chunk,
                                    const std::string& name) {
                 return Value(m.DoString(chunk, name));
             }).Doc("Runs a chunk under this name and returns its results", {"chunk", "chunkName"});
            c.Method("DoFile", [](LuaManager& m, const std::string& name) {
                 return Value(m.DoFile(name));
             }).Doc("Runs a script through the loader and returns its results", {"name"});
            // One overload per argument count, from none to two. A call with three arguments
            // matches none of them, so a longer form has to be added here as well.
            c.Method("CallFunction",
                     [](LuaManager& m, const std::string& name) {
                         auto r = m.CallFunction(name, {});
                         // A missing function gives an empty Value, which reads as nil. A function
                         // that ran but returned nothing still gives a Value, built from an empty
                         // list.
                         return r ? Value(*r) : Value();
                     })
                .Doc("Calls a global (dotted names reach into tables); its results, or nil",
                     {"name"});
            c.Method("CallFunction", [](LuaManager& m, const std::string& name, const Value& a) {
                 auto r = m.CallFunction(name, {a});
                 return r ? Value(*r) : Value();
             }).Doc("Calls a global with one argument; its results, or nil", {"name", "arg"});
            c.Method("CallFunction",
                     [](LuaManager& m, const std::string& name, const Value& a, const Value& b) {
                         auto r = m.CallFunction(name, {a, b});
                         return r ? Value(*r) : Value();
                     })
                .Doc("Calls a global with two arguments; its results, or nil",
                     {"name", "arg1", "arg2"});
            c.Method("LuaGC", &LuaManager::LuaGC).Doc("Runs a full Lua garbage collection");
            // The script's Close is bound to CloseFromScript, not to LuaManager::Close. The
            // calling script is still running inside the state, so binding the immediate form
            // would destroy the machine beneath it.
            c.Method("Close", &LuaManager::CloseFromScript)
                .Doc("Closes the Lua machine at the end of the frame");
        }};

    ClassRegistrar<LuaHelperTag> helperReg{
        "LuaHelper", [](auto& c) {
            c.Static().Doc("Reaches the shell's managers from scripts (nil when one is not there)");
            c.StaticMethod("GetGameManager", &LuaHelper::GetGameManager).Doc("The game manager");
            c.StaticMethod("GetPanelManager", &LuaHelper::GetPanelManager).Doc("The panel manager");
            c.StaticMethod("GetResManager", &LuaHelper::GetResManager).Doc("The resource manager");
            c.StaticMethod("GetNetManager", &LuaHelper::GetNetManager).Doc("The network manager");
            c.StaticMethod("GetSoundManager", &LuaHelper::GetSoundManager).Doc("The sound manager");
            c.StaticMethod("GetTPManager", &LuaHelper::GetTPManager)
                .Doc("The atlas manager registered as \"TPAtlasManager\"");
            c.StaticMethod("GetSceneManager", &LuaHelper::GetSceneManager)
                .Doc("The scene loader registered as \"SceneLoadManager\"");
            c.StaticMethod("GetLuaManager", &LuaHelper::GetLuaManager).Doc("The Lua manager");
            c.StaticMethod("GetFPS", &LuaHelper::GetFPS).Doc("The component registered as \"Fps\"");
            // Only the class name goes back to the script, not the ClassInfo pointer; an unknown
            // name gives nil instead of an error.
            c.StaticMethod("GetType", [](const std::string& name) {
                 const engine::ClassInfo* cls = LuaHelper::GetType(name);
                 return cls ? Value(cls->name()) : Value();
             }).Doc("The registered class of this name, or nil", {"name"});
            c.StaticMethod("OnCallLuaFunc", &LuaHelper::OnCallLuaFunc)
                .Doc("Calls func with the bytes (logging their length)", {"bytes", "func"});
            c.StaticMethod("OnJsonCallFunc", &LuaHelper::OnJsonCallFunc)
                .Doc("Calls func with the text (logging it)", {"data", "func"});
        }};

    ClassRegistrar<LuaConstTag> constReg{
        "LuaConst", [](auto& c) {
            c.Static().Doc("The folders and switches the Lua binding reads");
            // Each field is bound by its address, not by a copy of its value at this moment, so
            // the variables must stay alive as long as the registration.
            c.StaticField("luaDir", &LuaConst::luaDir).Doc("The framework's Lua folder");
            c.StaticField("bindingDir", &LuaConst::bindingDir).Doc("The binding's own Lua folder");
            c.StaticField("osDir", &LuaConst::osDir).Doc("The platform folder's name");
            c.StaticField("luaResDir", &LuaConst::luaResDir)
                .Doc("The Lua folder in the persistent data folder");
            c.StaticField("zbsDir", &LuaConst::zbsDir).Doc("The debugger's folder");
            c.StaticField("openLuaSocket", &LuaConst::openLuaSocket)
                .Doc("Whether the socket module is opened");
            c.StaticField("openLuaDebugger", &LuaConst::openLuaDebugger)
                .Doc("Whether the debugger is opened");
        }};
}

}  // namespace lumora
