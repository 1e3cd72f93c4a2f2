#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/reflect/ClassInfo.h"
#include "luabind/Lua.h"

namespace lumora::luabind {

// The userdata behind every object Lua holds. The shared_ptr keeps the C++ object's memory alive
// while Lua holds it; a destroyed object stays detectable (Object::destroyed) instead of dangling.
struct Proxy {
    static constexpr uint32_t kMagic = 0x4c4d5052;  // tags our userdata among other modules'
    uint32_t magic = kMagic;
    const engine::ClassInfo* cls = nullptr;
    std::shared_ptr<engine::Object> obj;
};

// The proxy at idx, or null when idx holds something else.
Proxy* ToProxy(lua_State* L, int idx);

// Registry keys (addresses are the keys).
namespace keys {
inline char state;       // LuaState*
inline char proxies;     // weak-valued: lightuserdata(Object*) -> proxy
inline char classMeta;   // lightuserdata(ClassInfo*) -> metatable
inline char classTable;  // lightuserdata(ClassInfo*) -> class table
inline char traceback;   // the error handler function
inline char eventMeta;   // metatable of event accessors
}  // namespace keys

// Pushes registry[&key].
inline void PushRegistry(lua_State* L, char* key) {
    lua_pushlightuserdata(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
}

// __gc and __tostring of every proxy metatable.
int ProxyFinalizer(lua_State* L);
int ProxyToText(lua_State* L);

// Installs the proxy cache and the fallback metatable (done by LuaState).
void InstallProxySupport(lua_State* L);
// Pushes the metatable for objects of class c (nearest exported base, or the fallback).
void PushClassMetatable(lua_State* L, const engine::ClassInfo* c);

}  // namespace lumora::luabind
