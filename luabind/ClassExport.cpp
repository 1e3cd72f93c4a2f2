#include "luabind/ClassExport.h"

#include <string>
#include <vector>

#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Registry.h"
#include "luabind/ErrorBoundary.h"
#include "luabind/LuaFunction.h"
#include "luabind/LuaState.h"
#include "luabind/NativeThunk.h"
#include "luabind/Proxy.h"
#include "luabind/Push.h"
#include "luabind/RawMethods.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

using engine::ClassInfo;
using engine::EventInfo;
using engine::MethodInfo;
using engine::Object;
using engine::PropertyInfo;
using engine::ReflectError;
using engine::Value;
using engine::ValueType;

namespace {

char factoriesKey;

const char* kFactories = R"(
local rawset, error = rawset, error
local F = {}
function F.index(methods, getters, missing)
  return function(self, k)
    local m = methods[k]
    if m ~= nil then return m end
    local g = getters[k]
    if g ~= nil then return g(self) end
    return missing(self, k)
  end
end
function F.newindex(setters, missing)
  return function(self, k, v)
    local s = setters[k]
    if s ~= nil then return s(self, v) end
    return missing(self, k, v)
  end
end
function F.staticindex(getters)
  return function(t, k)
    local g = getters[k]
    if g ~= nil then return g() end
    return nil
  end
end
function F.staticnewindex(setters)
  return function(t, k, v)
    local s = setters[k]
    if s ~= nil then return s(v) end
    rawset(t, k, v)
  end
end
return F
)";

// Arguments converted for one call, without touching the heap for the usual few.
class Args {
public:
    Args(lua_State* L, int first, int last) {
        m_n = last >= first ? static_cast<size_t>(last - first + 1) : 0;
        if (m_n > kInline) {
            m_heap.resize(m_n);
            m_data = m_heap.data();
        }
        for (size_t i = 0; i < m_n; ++i) m_data[i] = ToValue(L, first + static_cast<int>(i));
    }
    std::span<const Value> span() const { return {m_data, m_n}; }

private:
    static constexpr size_t kInline = 6;
    Value m_inline[kInline];
    std::vector<Value> m_heap;
    Value* m_data = m_inline;
    size_t m_n = 0;
};

template <class T>
const T* Up(lua_State* L, int i) {
    return static_cast<const T*>(lua_touserdata(L, lua_upvalueindex(i)));
}

Object* CheckSelfArg(lua_State* L, int idx, const ClassInfo* owner, const std::string& member) {
    Proxy* p = ToProxy(L, idx);
    if (!p || !p->obj) {
        throw ReflectError("'" + owner->name() + "." + member + "' needs a " + owner->name() +
                           " (got " + luaL_typename(L, idx) + "); call it with ':'");
    }
    if (p->cls != owner && !(p->cls && p->cls->IsA(owner)))
        throw ReflectError("'" + owner->name() + "." + member + "' called on a " +
                           (p->cls ? p->cls->name() : std::string(p->obj->TypeName())));
    if (p->obj->destroyed())
        throw ReflectError("attempt to use a destroyed " +
                           (p->cls ? p->cls->name() : owner->name()) + " ('" + owner->name() + "." +
                           member + "')");
    return p->obj.get();
}

int PushResult(lua_State* L, const engine::TypeRef& declared, const Value& r) {
    if (declared.type == ValueType::Nil && r.isNil()) return 0;
    PushValue(L, r);
    return 1;
}

}  // namespace

int GenericMethodThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        const MethodInfo* m = Up<MethodInfo>(L, 1);
        const ClassInfo* owner = Up<ClassInfo>(L, 2);
        int n = lua_gettop(L);
        int first = 1;
        Object* self = nullptr;
        if (m->isStatic) {
            if (n >= 1 && lua_rawequal(L, 1, lua_upvalueindex(3))) first = 2;  // Class:Method()
        } else {
            self = CheckSelfArg(L, 1, owner, m->name);
            first = 2;
        }
        Args args(L, first, n);
        const engine::Overload& o = m->Resolve(args.span(), owner->name());
        Value r = o.invoke(self, args.span(), LuaState::EngineOf(L));
        return g.Return(PushResult(L, o.result, r));
    });
}

namespace {

int CtorThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        const ClassInfo* c = Up<ClassInfo>(L, 1);
        int n = lua_gettop(L);
        int first = (n >= 1 && lua_rawequal(L, 1, lua_upvalueindex(2)))
                        ? 2
                        : 1;  // Class(...) passes the table
        Args args(L, first, n);
        PushObject(L, c->Create(args.span(), LuaState::EngineOf(L)));
        return g.Return(1);
    });
}

}  // namespace

int GenericGetterThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        const PropertyInfo* p = Up<PropertyInfo>(L, 1);
        const ClassInfo* owner = Up<ClassInfo>(L, 2);
        Object* self = p->isStatic ? nullptr : CheckSelfArg(L, 1, owner, p->name);
        if (!p->readable())
            throw ReflectError("'" + owner->name() + "." + p->name + "' is write-only");
        PushValue(L, p->get(self, p->isStatic ? LuaState::EngineOf(L) : nullptr));
        return g.Return(1);
    });
}

namespace {

int SetterThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        const PropertyInfo* p = Up<PropertyInfo>(L, 1);
        const ClassInfo* owner = Up<ClassInfo>(L, 2);
        int vi = p->isStatic ? 1 : 2;
        Object* self = p->isStatic ? nullptr : CheckSelfArg(L, 1, owner, p->name);
        if (!p->writable())
            throw ReflectError("'" + owner->name() + "." + p->name + "' is read-only");
        Value v = ToValue(L, vi);
        if (!p->type.Accepts(v))
            throw ReflectError("bad value for '" + owner->name() + "." + p->name + "' (" +
                               p->type.Name() + " expected, got " + v.typeName() + ")");
        p->set(self, v, p->isStatic ? LuaState::EngineOf(L) : nullptr);
        return g.Return(0);
    });
}

// Event accessor: {proxy, EventInfo*, ClassInfo*} with the event metatable.
int EventGetThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    const EventInfo* e = Up<EventInfo>(L, 1);
    const ClassInfo* owner = Up<ClassInfo>(L, 2);
    Protect(L, [&] {
        if (!e->isStatic) CheckSelfArg(L, 1, owner, e->name);
        return 0;
    });
    lua_createtable(L, 3, 0);
    if (e->isStatic)
        lua_pushboolean(L, 0);
    else
        lua_pushvalue(L, 1);
    lua_rawseti(L, -2, 1);
    lua_pushlightuserdata(L, const_cast<EventInfo*>(e));
    lua_rawseti(L, -2, 2);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(owner));
    lua_rawseti(L, -2, 3);
    PushRegistry(L, &keys::eventMeta);
    lua_setmetatable(L, -2);
    return g.Return(1);
}

void EventChange(lua_State* L, int accIdx, int fnIdx, bool add) {
    lua_rawgeti(L, accIdx, 2);
    auto* e = static_cast<const EventInfo*>(lua_touserdata(L, -1));
    lua_rawgeti(L, accIdx, 3);
    auto* owner = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    if (!e || !owner) throw ReflectError("not an event");
    Object* self = nullptr;
    if (!e->isStatic) {
        lua_rawgeti(L, accIdx, 1);
        self = CheckSelfArg(L, lua_gettop(L), owner, e->name);
        lua_pop(L, 1);
    }
    if (lua_type(L, fnIdx) != LUA_TFUNCTION)
        throw ReflectError("'" + owner->name() + "." + e->name + "' takes a function (got " +
                           luaL_typename(L, fnIdx) + ")");
    Value f = ToValue(L, fnIdx);
    (add ? e->add : e->remove)(self, f.AsFunction(), e->isStatic ? LuaState::EngineOf(L) : nullptr);
}

int EventAdd(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        EventChange(L, 1, 2, true);
        return g.Return(0);
    });
}
int EventRemove(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        EventChange(L, 1, 2, false);
        return g.Return(0);
    });
}
// `ev + f` and `ev - f` give the accessor back, so `obj.ev = obj.ev + f` reads naturally.
int EventAddOp(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        EventChange(L, 1, 2, true);
        lua_pushvalue(L, 1);
        return g.Return(1);
    });
}
int EventSubOp(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        EventChange(L, 1, 2, false);
        lua_pushvalue(L, 1);
        return g.Return(1);
    });
}

// obj.ev = f adds f; obj.ev = obj.ev + f has added already.
int EventSetThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        const EventInfo* e = Up<EventInfo>(L, 1);
        int vi = e->isStatic ? 1 : 2;
        if (lua_istable(L, vi) && lua_getmetatable(L, vi)) {
            PushRegistry(L, &keys::eventMeta);
            bool accessor = lua_rawequal(L, -1, -2) != 0;
            lua_pop(L, 2);
            if (accessor) return g.Return(0);
        }
        lua_createtable(L, 3, 0);
        if (e->isStatic)
            lua_pushboolean(L, 0);
        else
            lua_pushvalue(L, 1);
        lua_rawseti(L, -2, 1);
        lua_pushlightuserdata(L, const_cast<EventInfo*>(e));
        lua_rawseti(L, -2, 2);
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_rawseti(L, -2, 3);
        EventChange(L, lua_gettop(L), vi, true);
        lua_pop(L, 1);
        return g.Return(0);
    });
}

int MissingGet(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    const ClassInfo* c = Up<ClassInfo>(L, 1);
    std::string msg =
        "'" + c->name() + "' has no member '" + std::string(luaL_optstring(L, 2, "?")) + "'";
    luaL_where(L, 2);
    lua_pushlstring(L, msg.data(), msg.size());
    lua_concat(L, 2);
    return lua_error(L);
}
int MissingSet(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    const ClassInfo* c = Up<ClassInfo>(L, 1);
    std::string msg =
        "'" + c->name() + "' has no member '" + std::string(luaL_optstring(L, 2, "?")) + "' to set";
    luaL_where(L, 2);
    lua_pushlstring(L, msg.data(), msg.size());
    lua_concat(L, 2);
    return lua_error(L);
}

int ProxyEq(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    Proxy* a = ToProxy(L, 1);
    Proxy* b = ToProxy(L, 2);
    lua_pushboolean(L, a && b && a->obj == b->obj);
    return g.Return(1);
}

void PushFactory(lua_State* L, const char* name) {
    PushRegistry(L, &factoriesKey);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        if (luaL_loadbuffer(L, kFactories, std::char_traits<char>::length(kFactories),
                            "=ClassExport") != 0)
            lua_error(L);
        lua_call(L, 0, 1);
        lua_pushlightuserdata(L, &factoriesKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
}

void PushUp2(lua_State* L, const void* a, const void* b, lua_CFunction fn) {
    lua_pushlightuserdata(L, const_cast<void*>(a));
    lua_pushlightuserdata(L, const_cast<void*>(b));
    lua_pushcclosure(L, fn, 2);
}

std::vector<const ClassInfo*> ChainRootFirst(const ClassInfo& c) {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* k = &c; k && chain.size() < 64; k = k->base())
        chain.insert(chain.begin(), k);
    return chain;
}

void InstallEventMeta(lua_State* L) {
    PushRegistry(L, &keys::eventMeta);
    bool have = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (have) return;
    lua_pushlightuserdata(L, &keys::eventMeta);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, EventAdd);
    lua_setfield(L, -2, "Add");
    lua_pushcfunction(L, EventRemove);
    lua_setfield(L, -2, "Remove");
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, EventAddOp);
    lua_setfield(L, -2, "__add");
    lua_pushcfunction(L, EventSubOp);
    lua_setfield(L, -2, "__sub");
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the table a registry name is published at, making the missing steps: "Image.Type" is
// the field Type of the global Image, "Framework.LuaBehaviour" the field LuaBehaviour of the
// namespace table Framework. Raw access, so a class table's static accessors stay out of it and
// whichever of an outer class and its nested types comes first, the other finds its table.
void PushPublished(lua_State* L, const std::string& name) {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (size_t start = 0;;) {
        size_t dot = name.find('.', start);
        size_t len = (dot == std::string::npos ? name.size() : dot) - start;
        lua_pushlstring(L, name.data() + start, len);
        lua_rawget(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, name.data() + start, len);
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
        if (dot == std::string::npos) return;
        start = dot + 1;
    }
}

}  // namespace

void ClassExport::Export(lua_State* L, const ClassInfo& c) {
    StackGuard g(L);
    InstallEventMeta(L);
    const auto chain = ChainRootFirst(c);

    // Class table (reused when a script or an earlier export made one).
    PushPublished(L, c.name());
    int classTable = lua_gettop(L);
    lua_pushlightuserdata(L, &keys::classTable);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushvalue(L, classTable);
    lua_rawset(L, -3);
    lua_pop(L, 1);

    lua_newtable(L);
    int methods = lua_gettop(L);
    lua_newtable(L);
    int getters = lua_gettop(L);
    lua_newtable(L);
    int setters = lua_gettop(L);
    lua_newtable(L);
    int sgetters = lua_gettop(L);
    lua_newtable(L);
    int ssetters = lua_gettop(L);

    for (const ClassInfo* k : chain) {
        for (const auto& [name, m] : k->methods()) {
            if (m.messageOnly) continue;
            if (lua_CFunction raw = RawMethods::Find(k->name(), name, RawMethods::Kind::Method)) {
                lua_pushcfunction(L, raw);
            } else {
                lua_pushlightuserdata(L, const_cast<MethodInfo*>(&m));
                lua_pushlightuserdata(L, const_cast<ClassInfo*>(k));
                lua_pushvalue(L, classTable);
                lua_pushcclosure(L, MethodThunkFor(m, GenericMethodThunk), 3);
            }
            lua_pushvalue(L, -1);
            lua_setfield(L, methods, name.c_str());
            lua_setfield(L, classTable, name.c_str());
        }
        for (const auto& [name, p] : k->properties()) {
            lua_CFunction rawGet = RawMethods::Find(k->name(), name, RawMethods::Kind::Getter);
            lua_CFunction rawSet = RawMethods::Find(k->name(), name, RawMethods::Kind::Setter);
            if (rawGet)
                lua_pushcfunction(L, rawGet);
            else
                PushUp2(L, &p, k, GetterThunkFor(p, GenericGetterThunk));
            lua_setfield(L, p.isStatic ? sgetters : getters, name.c_str());
            if (rawSet)
                lua_pushcfunction(L, rawSet);
            else
                PushUp2(L, &p, k, SetterThunk);
            lua_setfield(L, p.isStatic ? ssetters : setters, name.c_str());
        }
        for (const auto& [name, e] : k->events()) {
            PushUp2(L, &e, k, EventGetThunk);
            lua_setfield(L, e.isStatic ? sgetters : getters, name.c_str());
            PushUp2(L, &e, k, EventSetThunk);
            lua_setfield(L, e.isStatic ? ssetters : setters, name.c_str());
        }
    }

    // Instance metatable. A class without instance properties, fields or events looks its methods
    // up in a plain table, which the VM does without a call; the unknown-member error then comes
    // from the methods table's own metatable.
    lua_newtable(L);
    int meta = lua_gettop(L);
    lua_pushnil(L);
    bool noGetters = lua_next(L, getters) == 0;
    if (!noGetters) lua_pop(L, 2);
    if (noGetters) {
        lua_newtable(L);
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
        lua_pushcclosure(L, MissingGet, 1);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, methods);
        lua_pushvalue(L, methods);
    } else {
        PushFactory(L, "index");
        lua_pushvalue(L, methods);
        lua_pushvalue(L, getters);
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
        lua_pushcclosure(L, MissingGet, 1);
        lua_call(L, 3, 1);
    }
    lua_setfield(L, meta, "__index");
    PushFactory(L, "newindex");
    lua_pushvalue(L, setters);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushcclosure(L, MissingSet, 1);
    lua_call(L, 2, 1);
    lua_setfield(L, meta, "__newindex");
    lua_pushcfunction(L, ProxyFinalizer);
    lua_setfield(L, meta, "__gc");
    lua_pushcfunction(L, ProxyToText);
    lua_setfield(L, meta, "__tostring");
    lua_pushcfunction(L, ProxyEq);
    lua_setfield(L, meta, "__eq");
    lua_pushstring(L, c.name().c_str());
    lua_setfield(L, meta, "__name");
    PushRegistry(L, &keys::classMeta);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushvalue(L, meta);
    lua_rawset(L, -3);
    lua_pop(L, 2);

    // Class table metatable: statics and the constructor.
    lua_newtable(L);
    int cmeta = lua_gettop(L);
    PushFactory(L, "staticindex");
    lua_pushvalue(L, sgetters);
    lua_call(L, 1, 1);
    lua_setfield(L, cmeta, "__index");
    PushFactory(L, "staticnewindex");
    lua_pushvalue(L, ssetters);
    lua_call(L, 1, 1);
    lua_setfield(L, cmeta, "__newindex");
    if (c.constructible()) {
        lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
        lua_pushvalue(L, classTable);
        lua_pushcclosure(L, CtorThunk, 2);
        lua_pushvalue(L, -1);
        lua_setfield(L, cmeta, "__call");
        lua_getfield(L, classTable, "New");  // keep a script's own New
        bool hasNew = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!hasNew)
            lua_setfield(L, classTable, "New");
        else
            lua_pop(L, 1);
    }
    lua_pushstring(L, c.name().c_str());
    lua_setfield(L, classTable, "__name");
    lua_setmetatable(L, classTable);

    lua_settop(L, g.top());
    g.Check();
}

void ClassExport::ExportEnum(lua_State* L, const engine::EnumInfo& e) {
    StackGuard g(L);
    PushPublished(L, e.name);
    for (const auto& [k, v] : e.values) {
        lua_pushnumber(L, static_cast<lua_Number>(v));
        lua_setfield(L, -2, k.c_str());
    }
    lua_pop(L, 1);
    g.Check();
}

void ClassExport::ExportAll(lua_State* L) {
    auto& reg = engine::Registry::Instance();
    for (const ClassInfo* c : reg.Classes()) Export(L, *c);
    for (const engine::EnumInfo* e : reg.Enums()) ExportEnum(L, *e);
}

}  // namespace lumora::luabind
