/*
 * Builds one Lua state and carries calls across its border in both directions. The constructor
 * registers the owner pointer and the traceback handler, installs proxies and math types, then
 * redirects require, dofile and print. C++ enters scripts through DoFile, DoString and
 * CallFunction, which run a function under the handler and turn its stack results into values; Lua
 * errors leave as LuaException. Scripts find their way back through From, which reads the owner
 * from the registry. The StateCore is shared with function handles, and its L becoming null is
 * what marks the state as closed.
 */
#include "luabind/LuaState.h"

#include <cstring>
#include <vector>

#include "engine/log/Console.h"
#include "luabind/ClassExport.h"
#include "luabind/Coroutines.h"
#include "luabind/ErrorBoundary.h"
#include "luabind/MathTypes.h"
#include "luabind/NativeModules.h"
#include "luabind/Proxy.h"
#include "luabind/Push.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

namespace {

// Error handler of every protected call: the message and the Lua traceback.
int Traceback(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    int args = lua_gettop(L);
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1)) {
            // The string made by __tostring stays on the stack while msg points into it; popping
            // it here would let the collector free the text before luaL_traceback reads it.
            msg = lua_tostring(L, -1);
        } else {
            msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
    }
    luaL_traceback(L, L, msg, 1);
    // Moves the finished text just above the original arguments and cuts off whatever the
    // __tostring or fallback branch left behind, so one result remains on either path.
    lua_insert(L, args + 1);
    lua_settop(L, args + 1);
    return g.Return(1);
}

std::string ChunkNameOf(const std::string& name, const std::string& origin) {
    // Tracebacks show the module path ("Logic/Game.lua:3:"), never a machine folder.
    (void)origin;
    return "@" + ScriptLoader::NormalizeName(name) + ".lua";
}

// package.loaders[2]: scripts through the loader.
int Searcher(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    std::string name = luaL_checkstring(L, 1);
    std::string origin;
    std::optional<std::string> text;
    Protect(L, [&] {
        if (LuaState* s = LuaState::From(L)) text = s->loader().ReadFile(name, &origin);
        return 0;
    });
    if (!text) {
        // A searcher that returns a string has not failed: require collects such strings and shows
        // them together if no searcher finds the module. An actual load error is raised instead,
        // which ends the search.
        lua_pushfstring(L, "\n\tno script '%s' on the search paths or in the script bundles",
                        name.c_str());
        return g.Return(1);
    }
    std::string chunk = ChunkNameOf(name, origin);
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != 0) {
        std::string err = lua_tostring(L, -1);
        lua_pop(L, 1);
        RaiseLuaError(L, "error loading module '" + name + "':\n\t" + err);
    }
    return g.Return(1);
}

// dofile(name) through the loader, as LuaState::DoFile.
int DoFileLua(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    std::string name = luaL_checkstring(L, 1);
    std::string origin;
    std::optional<std::string> text;
    Protect(L, [&] {
        if (LuaState* s = LuaState::From(L)) text = s->loader().ReadFile(name, &origin);
        return 0;
    });
    if (!text) RaiseLuaError(L, "cannot open " + name);
    // Results are counted from the arguments upwards. With one argument base is 1; a chunk
    // returning two values leaves the top at 3, so 2 results are returned.
    int base = lua_gettop(L);
    std::string chunk = ChunkNameOf(name, origin);
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != 0) lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return g.Return(lua_gettop(L) - base);
}

int Print(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    int n = lua_gettop(L);
    std::string line;
    // Looked up on every call, so a script that replaces the global tostring also changes what
    // print shows. The function stays on top at n + 1 and is copied for each argument.
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= n; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        if (i > 1) line += '\t';
        // The length is passed along so text with embedded NULs is kept whole; a tostring result
        // that is neither string nor number adds only its tab.
        if (s) line.append(s, len);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    engine::Debug::Log(line);
    return g.Return(0);
}

}  // namespace

LuaState::LuaState() : m_core(std::make_shared<StateCore>()) {
    lua_State* L = luaL_newstate();
    m_core->L = L;
    StackGuard g(L);
    luaL_openlibs(L);

    lua_pushlightuserdata(L, &keys::state);
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);
    // The handler is stored twice because it is fetched in two ways: PCall uses the key,
    // CallFunction the integer reference. The keyed entry must exist before MathTypes::Install,
    // which already runs its chunk through PCall.
    lua_pushlightuserdata(L, &keys::traceback);
    lua_pushcfunction(L, Traceback);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushcfunction(L, Traceback);
    m_core->tracebackRef = luaL_ref(L, LUA_REGISTRYINDEX);
    InstallProxySupport(L);
    MathTypes::Install(L);

    // Nothing from the machine: no C modules from disk, scripts only through the loader.
    lua_getglobal(L, "package");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    // require walks this list in order and stops at the first nil. Slot 1 stays the
    // package.preload lookup that Preload fills, slot 2 becomes Searcher, and clearing 3 and 4
    // removes the stock searchers for C libraries.
    lua_getfield(L, -1, "loaders");
    lua_pushcfunction(L, Searcher);
    lua_rawseti(L, -2, 2);
    lua_pushnil(L);
    lua_rawseti(L, -2, 4);
    lua_pushnil(L);
    lua_rawseti(L, -2, 3);
    lua_pop(L, 2);

    lua_pushcfunction(L, DoFileLua);
    lua_setglobal(L, "dofile");
    lua_pushcfunction(L, Print);
    lua_setglobal(L, "print");
    g.Check();
}

LuaState::~LuaState() {
    Close();
}

// The registry is shared by all coroutines of a state, so this works from whichever thread L is. A
// missing entry reads as nil, which lua_touserdata turns into null.
LuaState* LuaState::From(lua_State* L) {
    lua_pushlightuserdata(L, &keys::state);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* s = static_cast<LuaState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return s;
}

engine::Engine* LuaState::EngineOf(lua_State* L) {
    LuaState* s = From(L);
    return s ? s->engine() : nullptr;
}

void LuaState::Preload(const char* name, lua_CFunction open) {
    lua_State* L = m_core->L;
    StackGuard g(L);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, open);
    lua_setfield(L, -2, name);
    lua_pop(L, 2);
    g.Check();
}

void LuaState::OpenModule(const char* name, lua_CFunction open) {
    lua_State* L = m_core->L;
    StackGuard g(L);
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    PCall(L, 1);
    // Forces exactly one value: extra results are cut off and a missing one becomes nil. As with
    // require, nil is then stored as true, so that the module counts as loaded.
    lua_settop(L, g.top() + 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaded");
    lua_pushvalue(L, -3);
    lua_setfield(L, -2, name);
    lua_pop(L, 3);
    g.Check();
}

void LuaState::OpenNativeModules() {
    NativeModules::PreloadAll(*this);
}

void LuaState::BindClasses() {
    ClassExport::ExportAll(m_core->L);
}

void LuaState::OpenCoroutines() {
    if (!m_coroutines) m_coroutines = std::make_unique<Coroutines>(*this);
}

// The handler is slipped in below the function. With the top at 5 and one argument, fn is 4: the
// handler takes 4 and the function moves to 5. After removing the handler the results start at 4,
// so a top of 5 means two results.
int LuaState::PCall(lua_State* L, int nargs) {
    int fn = lua_gettop(L) - nargs;
    PushRegistry(L, &keys::traceback);
    lua_insert(L, fn);
    if (lua_pcall(L, nargs, LUA_MULTRET, fn) != 0) {
        // The exception copies the error text first, because cutting the stack releases it.
        // Resetting to fn - 1 drops the function and its arguments as well.
        LuaException e = ErrorFromStack(L, -1);
        lua_settop(L, fn - 1);
        throw e;
    }
    lua_remove(L, fn);
    return lua_gettop(L) - fn + 1;
}

LuaException LuaState::ErrorFromStack(lua_State* L, int idx) {
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    std::string all = s ? std::string(s, n) : std::string("(error object is not a string)");
    // Traceback puts the message first, then a newline and the trace. "a.lua:1: x" followed by a
    // trace is split at that newline, and at + 1 skips it. Load errors never pass the handler, so
    // their traceback is empty.
    auto at = all.find("\nstack traceback:");
    if (at == std::string::npos) return LuaException(all, "");
    return LuaException(all.substr(0, at), all.substr(at + 1));
}

namespace {
// Converts everything above base and leaves the stack at base, even when a conversion throws, so
// callers need no clean-up of their own.
engine::ValueList TakeResults(lua_State* L, int base) {
    engine::ValueList out;
    int top = lua_gettop(L);
    if (top == base) return out;
    out.reserve(top - base);
    try {
        for (int i = base + 1; i <= top; ++i) out.push_back(ToValue(L, i));
    } catch (...) {
        lua_settop(L, base);
        throw;
    }
    lua_settop(L, base);
    return out;
}
}  // namespace

engine::ValueList LuaState::DoFile(const std::string& name) {
    lua_State* L = m_core->L;
    // Running a chunk on a closed state is an error here and in DoString, while GetFunction and
    // CallFunction answer it with an empty result.
    if (!L) throw LuaException("the Lua state is closed", "");
    std::string origin;
    auto text = loader().ReadFile(name, &origin);
    if (!text) throw LuaException("cannot open " + name, "");
    int base = lua_gettop(L);
    std::string chunk = ChunkNameOf(name, origin);
    if (luaL_loadbuffer(L, text->data(), text->size(), chunk.c_str()) != 0) {
        LuaException e = ErrorFromStack(L, -1);
        lua_settop(L, base);
        throw e;
    }
    PCall(L, 0);
    return TakeResults(L, base);
}

engine::ValueList LuaState::DoString(const std::string& chunk, const std::string& chunkName) {
    lua_State* L = m_core->L;
    if (!L) throw LuaException("the Lua state is closed", "");
    int base = lua_gettop(L);
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName.c_str()) != 0) {
        LuaException e = ErrorFromStack(L, -1);
        lua_settop(L, base);
        throw e;
    }
    PCall(L, 0);
    return TakeResults(L, base);
}

// Leaves exactly one value on the stack whether it succeeds or not, so the caller has to remove it
// in both cases. The state must be open, as L is not checked here.
bool LuaState::PushGlobal(std::string_view name) {
    lua_State* L = m_core->L;
    // Parts are NUL-terminated in a local copy so lookups need no further copies.
    char small[128];
    std::string big;
    char* buf = small;
    // The terminator needs a byte too: 127 characters still fit the local array, 128 go to the
    // string.
    if (name.size() >= sizeof small) {
        big.assign(name);
        buf = big.data();
    } else {
        name.copy(small, name.size());
        small[name.size()] = '\0';
    }
    char* part = buf;
    bool first = true;
    while (true) {
        char* dot = std::strchr(part, '.');
        if (dot) *dot = '\0';
        if (first) {
            lua_getfield(L, LUA_GLOBALSINDEX, part);
            first = false;
        } else if (lua_istable(L, -1)) {
            lua_getfield(L, -1, part);
            // The child takes its parent's slot, which keeps the walk at one stack entry. For
            // "GlobalListener.OnDrag" the table is pushed first and then overwritten by its OnDrag
            // field.
            lua_replace(L, -2);
        } else {
            lua_pop(L, 1);
            lua_pushnil(L);
            return false;
        }
        if (!dot) break;
        part = dot + 1;
    }
    return lua_isfunction(L, -1);
}

std::shared_ptr<LuaFunction> LuaState::GetFunction(std::string_view dottedName) {
    lua_State* L = m_core->L;
    if (!L) return nullptr;
    StackGuard g(L);
    std::shared_ptr<LuaFunction> f;
    if (PushGlobal(dottedName)) f = std::make_shared<LuaFunction>(m_core, L, -1);
    lua_pop(L, 1);
    g.Check();
    return f;
}

std::optional<engine::ValueList> LuaState::CallFunction(std::string_view dottedName,
                                                        const engine::ValueList& args) {
    lua_State* L = m_core->L;
    if (!L) return std::nullopt;
    int base = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_core->tracebackRef);
    if (!PushGlobal(dottedName)) {
        lua_settop(L, base);
        return std::nullopt;
    }
    for (const auto& a : args) PushValue(L, a);
    if (lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, base + 1) != 0) {
        LuaException e = ErrorFromStack(L, -1);
        lua_settop(L, base);
        throw e;
    }
    // The handler sits at base + 1 and the function at base + 2, where the results begin after the
    // call. Passing base + 1 keeps the handler out of the returned values; the next settop removes
    // it.
    engine::ValueList out = TakeResults(L, base + 1);
    lua_settop(L, base);
    return out;
}

void LuaState::FullGC() {
    if (m_core->L) lua_gc(m_core->L, LUA_GCCOLLECT, 0);
}

void LuaState::Close() {
    lua_State* L = m_core->L;
    // Makes a second call harmless, such as the destructor's after an explicit Close.
    if (!L) return;
    // Released first, while the state is still open and m_core->L still valid.
    m_coroutines.reset();
    {
        // Handles see the state gone before the finalizers of its proxies run.
        std::lock_guard lock(m_core->mutex);
        m_core->droppedRefs.clear();
        m_core->L = nullptr;
    }
    // Uses the local copy, since m_core->L is already null, and runs outside the lock so that a
    // finalizer taking the same mutex cannot deadlock.
    lua_close(L);
}

}  // namespace lumora::luabind
