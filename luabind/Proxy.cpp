/*
 * Ties C++ objects to the userdata that stand for them in Lua. PushObject looks an object up by
 * address in a weak registry table and reuses its proxy or builds one, with a metatable from
 * PushClassMetatable; the finalizer gives up the shared reference. ToProxy and CheckObjectOf go
 * the other way, from a stack slot to the object. InstallProxySupport has to run first, since
 * pushing indexes the registry tables it creates.
 */
#include "luabind/Proxy.h"

#include <new>
#include <string>

#include "engine/reflect/Registry.h"
#include "luabind/ErrorBoundary.h"
#include "luabind/Push.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

using engine::ClassInfo;
using engine::Object;

Proxy* ToProxy(lua_State* L, int idx) {
    // A light userdata also has an address but no length, so the size check rules it out.
    auto* p = static_cast<Proxy*>(lua_touserdata(L, idx));
    if (!p || lua_objlen(L, idx) != sizeof(Proxy)) return nullptr;
    return p->magic == Proxy::kMagic ? p : nullptr;
}

int ProxyFinalizer(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    if (Proxy* p = ToProxy(L, 1)) {
        // Lua owns and frees the memory block, so only the destructor is run, which releases the
        // shared_ptr.
        p->~Proxy();
        p->magic = 0;
    }
    return g.Return(0);
}

// A Camera named Main gives "Camera: Main", and "Camera: Main (destroyed)" once destroyed. Without
// class info the object's own type name is used.
int ProxyToText(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    Proxy* p = ToProxy(L, 1);
    if (!p || !p->obj) {
        lua_pushliteral(L, "null");
        return g.Return(1);
    }
    std::string s =
        std::string(p->cls ? p->cls->name().c_str() : p->obj->TypeName()) + ": " + p->obj->name();
    if (p->obj->destroyed()) s += " (destroyed)";
    lua_pushlstring(L, s.data(), s.size());
    return g.Return(1);
}

void InstallProxySupport(lua_State* L) {
    StackGuard g(L);
    lua_pushlightuserdata(L, &keys::proxies);
    lua_newtable(L);
    lua_newtable(L);
    // Weak values let a cached proxy be collected; a strong cache would keep each pushed object
    // alive as long as the state.
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);

    lua_pushlightuserdata(L, &keys::classMeta);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, &keys::classTable);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);

    // Fallback for objects of classes nobody exported.
    lua_pushlightuserdata(L, nullptr);
    lua_newtable(L);
    lua_pushcfunction(L, ProxyFinalizer);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, ProxyToText);
    lua_setfield(L, -2, "__tostring");
    PushRegistry(L, &keys::classMeta);
    // Moves the classMeta table below the null key and the new metatable, so that rawset stores
    // classMeta[null] = metatable.
    lua_insert(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    g.Check();
}

// Adds exactly one value. If C derives from B and B from A, and only A has an entry, C gets A's
// metatable; a null c skips the loop and gets the fallback.
void PushClassMetatable(lua_State* L, const ClassInfo* c) {
    PushRegistry(L, &keys::classMeta);
    for (; c; c = c->base()) {
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(c));
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) {
            lua_remove(L, -2);
            return;
        }
        lua_pop(L, 1);
    }
    lua_pushlightuserdata(L, nullptr);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

void PushObject(lua_State* L, const std::shared_ptr<Object>& o) {
    if (!o) {
        lua_pushnil(L);
        return;
    }
    PushRegistry(L, &keys::proxies);
    lua_pushlightuserdata(L, o.get());
    lua_rawget(L, -2);
    // On a miss the slot holds nil and ToProxy returns null. A cached proxy is reused only if it
    // still holds this very object; otherwise a new one replaces the entry.
    if (Proxy* p = ToProxy(L, -1); p && p->obj == o) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    void* mem = lua_newuserdata(L, sizeof(Proxy));
    // Constructed before the metatable is attached, so __gc cannot meet an unconstructed Proxy.
    auto* p = new (mem) Proxy();
    p->cls = engine::Registry::Instance().ClassOf(o.get());
    p->obj = o;
    PushClassMetatable(L, p->cls);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, o.get());
    lua_pushvalue(L, -2);
    // The stack is cache, proxy, key, proxy here, so -4 is the cache; removing it afterwards
    // leaves just the proxy.
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

void PushObject(lua_State* L, Object* o) {
    if (!o) {
        lua_pushnil(L);
        return;
    }
    // An object that no shared_ptr owns yields an empty pointer here and is pushed as nil.
    PushObject(L, o->weak_from_this().lock());
}

Object* ToObject(lua_State* L, int idx) {
    Proxy* p = ToProxy(L, idx);
    // Destroyed objects are returned too; callers that need a live one must test destroyed() or
    // use CheckObjectOf.
    return p ? p->obj.get() : nullptr;
}

Object* CheckObjectOf(lua_State* L, int idx, const std::type_info& t) {
    static thread_local const std::type_info* lastType = nullptr;
    static thread_local const ClassInfo* lastClass = nullptr;
    // Each thread remembers its last lookup, so repeated checks for one type skip the registry.
    const ClassInfo* want = lastType == &t ? lastClass : engine::Registry::Instance().FindByType(t);
    lastType = &t;
    lastClass = want;
    Proxy* p = ToProxy(L, idx);
    const char* wantName = want ? want->name().c_str() : "object";
    if (!p) {
        std::string msg = std::string("bad argument #") + std::to_string(idx) + " (" + wantName +
                          " expected, got " + luaL_typename(L, idx) + ")";
        RaiseLuaError(L, msg);
    }
    if (want && p->cls != want && !(p->cls && p->cls->IsA(want))) {
        std::string msg = std::string("bad argument #") + std::to_string(idx) + " (" + wantName +
                          " expected, got " +
                          (p->cls ? p->cls->name() : std::string(p->obj->TypeName())) + ")";
        RaiseLuaError(L, msg);
    }
    if (p->obj->destroyed()) {
        std::string msg =
            std::string("attempt to use a destroyed ") + (p->cls ? p->cls->name() : wantName);
        RaiseLuaError(L, msg);
    }
    return p->obj.get();
}

}  // namespace lumora::luabind
