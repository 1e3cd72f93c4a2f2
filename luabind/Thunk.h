#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "engine/reflect/Registry.h"
#include "luabind/ErrorBoundary.h"
#include "luabind/Proxy.h"
#include "luabind/Push.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

// Direct templated thunks for hot members: a lua_CFunction generated from a member function
// pointer, reading arguments straight off the stack (no Value, no overload resolution). Register
// one beside the class's generic registration:
//   static lumora::luabind::RawMethod add{"Counter", "Add",
//   &lumora::luabind::MethodThunk<&Counter::Add>};
// Supported parameter and result types: bool, integers, floats, std::string / const std::string&,
// and registered object pointers (parameters and results).
namespace thunk {

template <class T>
using Plain = std::remove_cvref_t<T>;

// The registered class of C, looked up once.
template <class C>
const engine::ClassInfo* ClassOf() {
    static const engine::ClassInfo* c = engine::Registry::Instance().FindByType(typeid(C));
    return c;
}

[[noreturn]] void ArgError(lua_State* L, int idx, const char* expected);
[[noreturn]] void SelfError(lua_State* L, const engine::ClassInfo* want, Proxy* p);

template <class C>
C* Self(lua_State* L) {
    Proxy* p = ToProxy(L, 1);
    const engine::ClassInfo* want = ClassOf<C>();
    if (!p || !p->obj || (p->cls != want && !(p->cls && want && p->cls->IsA(want))) ||
        p->obj->destroyed())
        SelfError(L, want, p);
    return static_cast<C*>(p->obj.get());
}

template <class A>
decltype(auto) Arg(lua_State* L, int idx) {
    using P = Plain<A>;
    if constexpr (std::is_same_v<P, bool>) {
        if (lua_type(L, idx) != LUA_TBOOLEAN) ArgError(L, idx, "bool");
        return lua_toboolean(L, idx) != 0;
    } else if constexpr (std::is_arithmetic_v<P>) {
        // One call in the common case; a zero is checked (numeric strings convert, as in
        // luaL_checknumber).
        lua_Number d = lua_tonumber(L, idx);
        if (d == 0 && !lua_isnumber(L, idx))
            ArgError(L, idx, std::is_integral_v<P> ? "integer" : "number");
        return static_cast<P>(d);
    } else if constexpr (std::is_same_v<P, std::string>) {
        size_t n = 0;
        const char* s = lua_type(L, idx) == LUA_TSTRING ? lua_tolstring(L, idx, &n) : nullptr;
        if (!s) ArgError(L, idx, "text");
        return std::string(s, n);
    } else if constexpr (std::is_pointer_v<P> &&
                         std::is_base_of_v<engine::Object, std::remove_pointer_t<P>>) {
        if (lua_isnil(L, idx)) return static_cast<P>(nullptr);
        return static_cast<P>(
            CheckObjectOf(L, idx, typeid(std::remove_cv_t<std::remove_pointer_t<P>>)));
    } else {
        static_assert(sizeof(P) == 0, "unsupported thunk parameter type");
    }
}

template <class R>
void Result(lua_State* L, R&& r) {
    using P = Plain<R>;
    if constexpr (std::is_same_v<P, bool>)
        lua_pushboolean(L, r);
    else if constexpr (std::is_arithmetic_v<P>)
        lua_pushnumber(L, static_cast<lua_Number>(r));
    else if constexpr (std::is_same_v<P, std::string>)
        lua_pushlstring(L, r.data(), r.size());
    else
        Push(L, std::forward<R>(r));
}

template <class F>
struct Member;
template <class R, class C, class... A>
struct Member<R (C::*)(A...)> {
    using Ret = R;
    using Class = C;
    template <auto M, size_t... I>
    static int Call(lua_State* L, std::index_sequence<I...>) {
        C* self = Self<C>(L);
        if constexpr (std::is_void_v<R>) {
            (self->*M)(Arg<A>(L, static_cast<int>(I) + 2)...);
            return 0;
        } else {
            Result(L, (self->*M)(Arg<A>(L, static_cast<int>(I) + 2)...));
            return 1;
        }
    }
    static constexpr size_t arity = sizeof...(A);
};
template <class R, class C, class... A>
struct Member<R (C::*)(A...) const> {
    template <auto M, size_t... I>
    static int Call(lua_State* L, std::index_sequence<I...>) {
        const C* self = Self<C>(L);
        if constexpr (std::is_void_v<R>) {
            (self->*M)(Arg<A>(L, static_cast<int>(I) + 2)...);
            return 0;
        } else {
            Result(L, (self->*M)(Arg<A>(L, static_cast<int>(I) + 2)...));
            return 1;
        }
    }
    static constexpr size_t arity = sizeof...(A);
};

}  // namespace thunk

// obj:Method(args...) straight onto the member function.
template <auto M>
int MethodThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    using Tr = thunk::Member<decltype(M)>;
    int n;
    std::string error;
    try {
        n = Tr::template Call<M>(L, std::make_index_sequence<Tr::arity>{});
    } catch (const std::exception& e) {
        error = e.what();
        n = -1;
    } catch (...) {
        throw;  // Lua's own error unwinding
    }
    if (n < 0) RaiseLuaError(L, error);
    return g.Return(n);
}

// obj.property read through a const member function without arguments.
template <auto Getter>
int GetterThunk(lua_State* L) {
    return MethodThunk<Getter>(L);
}

}  // namespace lumora::luabind
