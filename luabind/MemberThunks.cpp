/*
 * Implements the C functions that Lua calls for reflected members. Each closure carries its member
 * or class description as light userdata upvalues, so one thunk serves many members. A call checks
 * self where there is one, converts the arguments, invokes the reflected function and pushes what
 * it returns. Events take a detour: reading one yields a small accessor table, and adding or
 * removing through it ends in EventChange. The checks throw ReflectError, so they run inside
 * Protect.
 */
#include "luabind/MemberThunks.h"

#include <string>
#include <vector>

#include "engine/reflect/ReflectError.h"
#include "luabind/ErrorBoundary.h"
#include "luabind/LuaFunction.h"
#include "luabind/LuaState.h"
#include "luabind/NativeThunk.h"
#include "luabind/Proxy.h"
#include "luabind/Push.h"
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

// Arguments converted for one call, without touching the heap for the usual few.
class Args {
public:
    Args(lua_State* L, int first, int last) {
        // Both ends are included: first 2 and last 4 give three arguments, while first 2 and last
        // 1, a method called with self alone, give none.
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
    // Points into the object itself unless the vector is used, so an Args must stay where it was
    // built; a copy would still refer to the original's storage.
    Value* m_data = m_inline;
    size_t m_n = 0;
};

template <class T>
const T* Up(lua_State* L, int i) {
    return static_cast<const T*>(lua_touserdata(L, lua_upvalueindex(i)));
}

// Accepts the owner class or one derived from it and rejects a destroyed object. The returned
// pointer is borrowed from the proxy at idx, which must stay reachable while it is used.
Object* CheckSelfArg(lua_State* L, int idx, const ClassInfo* owner, const std::string& member) {
    Proxy* p = ToProxy(L, idx);
    if (!p || !p->obj) {
        throw ReflectError("'" + owner->name() + "." + member + "' needs a " + owner->name() +
                           " (got " + luaL_typename(L, idx) + "); call it with ':'");
    }
    // The pointer comparison settles the exact class without asking IsA; a proxy with no class is
    // refused.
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
    // Lua can tell no result from a nil result. A method declared without a result returns
    // nothing, while one with a declared type that yields nil still returns one nil.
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
            // Upvalue 3 is the class table. Class:Method(5) arrives with two arguments and starts
            // at 2, Class.Method(5) with one and starts at 1, so both pass just the 5.
            if (n >= 1 && lua_rawequal(L, 1, lua_upvalueindex(3))) first = 2;  // Class:Method()
        } else {
            self = CheckSelfArg(L, 1, owner, m->name);
            first = 2;
        }
        Args args(L, first, n);
        // The overload is chosen from the converted values, so conversion has to come first.
        const engine::Overload& o = m->Resolve(args.span(), owner->name());
        Value r = o.invoke(self, args.span(), LuaState::EngineOf(L));
        return g.Return(PushResult(L, o.result, r));
    });
}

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

int GenericGetterThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        const PropertyInfo* p = Up<PropertyInfo>(L, 1);
        const ClassInfo* owner = Up<ClassInfo>(L, 2);
        // Self is checked before access rights, so a destroyed object is reported as such even for
        // a write-only property.
        Object* self = p->isStatic ? nullptr : CheckSelfArg(L, 1, owner, p->name);
        if (!p->readable())
            throw ReflectError("'" + owner->name() + "." + p->name + "' is write-only");
        // The engine is handed over for static properties only; instance getters receive null.
        // SetterThunk follows the same rule.
        PushValue(L, p->get(self, p->isStatic ? LuaState::EngineOf(L) : nullptr));
        return g.Return(1);
    });
}

int SetterThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    return Protect(L, [&] {
        const PropertyInfo* p = Up<PropertyInfo>(L, 1);
        const ClassInfo* owner = Up<ClassInfo>(L, 2);
        // A static setter gets the value as its first argument, an instance setter gets it after
        // self.
        int vi = p->isStatic ? 1 : 2;
        Object* self = p->isStatic ? nullptr : CheckSelfArg(L, 1, owner, p->name);
        if (!p->writable())
            throw ReflectError("'" + owner->name() + "." + p->name + "' is read-only");
        Value v = ToValue(L, vi);
        // Checked ahead of the call, so the property's set function is not reached with a value
        // its declared type refuses.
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
    // A static event has no proxy; false fills slot 1 so the other two keep their positions.
    // EventChange reads that slot only for instance events.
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

namespace {

// Both indices must be absolute, because values are pushed before they are used; a relative one
// would point at the wrong slot. The accessor is left on the stack.
void EventChange(lua_State* L, int accIdx, int fnIdx, bool add) {
    lua_rawgeti(L, accIdx, 2);
    auto* e = static_cast<const EventInfo*>(lua_touserdata(L, -1));
    lua_rawgeti(L, accIdx, 3);
    auto* owner = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    // lua_touserdata gives null for anything but userdata, so a table without the two pointers
    // ends here.
    if (!e || !owner) throw ReflectError("not an event");
    Object* self = nullptr;
    if (!e->isStatic) {
        lua_rawgeti(L, accIdx, 1);
        self = CheckSelfArg(L, lua_gettop(L), owner, e->name);
        // The accessor still refers to the proxy, so self keeps its holder after this pop.
        lua_pop(L, 1);
    }
    // Only real functions pass; a table with a __call metamethod is refused.
    if (lua_type(L, fnIdx) != LUA_TFUNCTION)
        throw ReflectError("'" + owner->name() + "." + e->name + "' takes a function (got " +
                           luaL_typename(L, fnIdx) + ")");
    Value f = ToValue(L, fnIdx);
    (add ? e->add : e->remove)(self, f.AsFunction(), e->isStatic ? LuaState::EngineOf(L) : nullptr);
}

}  // namespace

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
        // For obj.ev = obj.ev + f, Lua runs the getter, then EventAddOp, then this setter with the
        // returned accessor. Subscribing again here would register f twice, so a value with the
        // event metatable is ignored.
        if (lua_istable(L, vi) && lua_getmetatable(L, vi)) {
            PushRegistry(L, &keys::eventMeta);
            bool accessor = lua_rawequal(L, -1, -2) != 0;
            lua_pop(L, 2);
            if (accessor) return g.Return(0);
        }
        // Builds the same three slots as EventGetThunk, so a plain assignment goes through
        // EventChange with the same checks as Add.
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
    // Level 2 is the caller of the function that called this one, so the message carries that
    // position rather than the immediate caller's.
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
    // Compares the objects behind the proxies, so two proxies for one object are equal; anything
    // that is not a proxy makes the result false.
    lua_pushboolean(L, a && b && a->obj == b->obj);
    return g.Return(1);
}

void InstallEventMeta(lua_State* L) {
    PushRegistry(L, &keys::eventMeta);
    bool have = !lua_isnil(L, -1);
    lua_pop(L, 1);
    // Keeps the first metatable on repeated calls. EventSetThunk recognises accessors by its
    // identity, so replacing it would make accessors created earlier look like foreign tables.
    if (have) return;
    lua_pushlightuserdata(L, &keys::eventMeta);
    lua_newtable(L);
    // The inner table holds Add and Remove and becomes __index, which makes them callable as
    // methods; the operators go on the metatable itself. The key pushed first waits below both
    // until the final rawset.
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

}  // namespace lumora::luabind
