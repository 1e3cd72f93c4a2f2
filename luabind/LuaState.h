#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Value.h"
#include "luabind/Lua.h"
#include "luabind/LuaException.h"
#include "luabind/LuaFunction.h"
#include "luabind/ScriptLoader.h"
#include "luabind/StateCore.h"

namespace lumora::engine {
class Engine;
}

namespace lumora::luabind {

class Coroutines;

// One LuaJIT state (main thread only). Creating it opens the standard libraries (with "bit" and
// "jit"), empties package.path and package.cpath of the machine's folders, and installs its
// script loader as the searcher of `require` and as `dofile`; `print` goes to the engine console.
// The remaining set-up steps are separate so the Lua manager can run them in its order:
// OpenNativeModules, BindClasses, OpenCoroutines, Start.
class LuaState {
public:
    LuaState();
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // The LuaState that owns L, or null.
    static LuaState* From(lua_State* L);

    lua_State* L() const { return m_core->L; }
    // The engine this state's scripts run in: the context of their calls into static surfaces
    // (set by whoever creates the state; null leaves those calls failing with a clear error).
    engine::Engine* engine() const { return m_engine; }
    void setEngine(engine::Engine* e) { m_engine = e; }
    // The engine of the state that owns L, or null.
    static engine::Engine* EngineOf(lua_State* L);
    // Where `require`, `dofile` and DoFile read scripts: the loader given here (its owner keeps
    // it alive while the state runs), else the state's own loader with no search path.
    ScriptLoader& loader() { return m_loader ? *m_loader : m_ownLoader; }
    void setLoader(ScriptLoader* loader) { m_loader = loader; }
    const std::shared_ptr<StateCore>& core() const { return m_core; }
    bool closed() const { return m_core->L == nullptr; }

    // package.preload[name] = open (the module loads on its first require).
    void Preload(const char* name, lua_CFunction open);
    // Opens now and stores it as package.loaded[name] (and returns it on the stack: no).
    void OpenModule(const char* name, lua_CFunction open);
    // Every native module into package.preload: "lpeg", "socket.core", "mime.core", "cjson",
    // "cjson.safe", and "pb"/"protoc" when linked in; "bit" and "jit" are open already.
    void OpenNativeModules();
    // Exports every class and enum of the reflection registry as globals.
    void BindClasses();
    // The coroutine helpers (WaitForSeconds, ..., StartCoroutine) and their bootstrap chunk.
    void OpenCoroutines();
    Coroutines* coroutines() const { return m_coroutines.get(); }
    // Marks the state started; scripts may run before, this only records the step.
    void Start() { m_started = true; }
    bool started() const { return m_started; }

    // Loads the named script through the loader and runs it under the traceback handler; a load
    // or run error is thrown as LuaException with the Lua text. Returns the chunk's results.
    engine::ValueList DoFile(const std::string& name);
    engine::ValueList DoString(const std::string& chunk, const std::string& chunkName = "chunk");

    // The function at a dotted global name ("GlobalListener.OnDrag"), or null when any part is
    // missing or it is not a function.
    std::shared_ptr<LuaFunction> GetFunction(std::string_view dottedName);
    // Pushes the value at a dotted global name (nil when a part is missing); true if a function.
    bool PushGlobal(std::string_view dottedName);
    // Calls the function at a dotted name; nothing when it does not exist (not logged).
    std::optional<engine::ValueList> CallFunction(std::string_view dottedName,
                                                  const engine::ValueList& args);

    // Safe point: frees references dropped since the last one.
    void Collect() { m_core->ReleaseDropped(); }
    void FullGC();
    // Destroys the state; handles into it become invalid. Idempotent.
    void Close();

    // The Lua error at idx as an exception (message and traceback split).
    static LuaException ErrorFromStack(lua_State* L, int idx);
    // Runs the function on top of the stack with nargs arguments under the traceback handler,
    // leaving its results; throws LuaException on error (the stack then back to before the call).
    static int PCall(lua_State* L, int nargs);

private:
    std::shared_ptr<StateCore> m_core;
    std::unique_ptr<Coroutines> m_coroutines;
    bool m_started = false;
    engine::Engine* m_engine = nullptr;
    ScriptLoader m_ownLoader;
    ScriptLoader* m_loader = nullptr;
};

}  // namespace lumora::luabind
