/*
 * Runs method calls and property reads on proxies without going through engine values: arguments
 * go from the Lua stack into a fixed array, a typed function is called, and its result is pushed.
 * MethodThunkFor and GetterThunkFor choose between these thunks and the generic ones. Checking and
 * reading leave the stack as it was, so until a result is pushed the same arguments can still be
 * handed to the generic thunk.
 */
#include "luabind/NativeThunk.h"

#include <exception>
#include <string>

#include "luabind/ErrorBoundary.h"
#include "luabind/Proxy.h"
#include "luabind/Push.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

namespace {

using engine::NativeArg;
using engine::NativeCall;
using engine::NativeResult;
using engine::NativeType;

template <class T>
const T* Up(lua_State* L, int i) {
    return static_cast<const T*>(lua_touserdata(L, lua_upvalueindex(i)));
}

// The live object of class owner (or a subclass) at index 1, or null for anything else.
inline engine::Object* FastSelf(lua_State* L, const engine::ClassInfo* owner) {
    auto* p = static_cast<Proxy*>(lua_touserdata(L, 1));
    // The size is compared before magic is read, so a smaller foreign userdata is not read past
    // its end.
    if (!p || lua_objlen(L, 1) != sizeof(Proxy) || p->magic != Proxy::kMagic || !p->obj)
        return nullptr;
    if (p->cls != owner && !(p->cls && p->cls->IsA(owner))) return nullptr;
    return p->obj->destroyed() ? nullptr : p->obj.get();
}

// Argument i sits at index i + 2, behind self: with arity 2 these are 2 and 3. Testing lua_type
// rather than lua_isnumber refuses the string "5" for a number, which leaves its conversion to the
// generic thunk.
inline bool ReadArgs(lua_State* L, const NativeCall& c, NativeArg* args) {
    for (int i = 0; i < c.arity; ++i) {
        const int idx = i + 2;
        switch (c.params[i]) {
            case NativeType::Bool:
                if (lua_type(L, idx) != LUA_TBOOLEAN) return false;
                args[i].boolean = lua_toboolean(L, idx) != 0;
                break;
            case NativeType::Integer:
            case NativeType::Number:
                if (lua_type(L, idx) != LUA_TNUMBER) return false;
                // A fraction for an integer parameter is not refused here; c.fn can still turn the
                // call down by returning false.
                args[i].number = lua_tonumber(L, idx);
                break;
            case NativeType::Text: {
                if (lua_type(L, idx) != LUA_TSTRING) return false;
                size_t n = 0;
                const char* s = lua_tolstring(L, idx, &n);
                args[i].text = {s, n};
                break;
            }
            // Parameters of other types, such as objects, send the whole call to the generic
            // thunk.
            default:
                return false;
        }
    }
    return true;
}

inline int PushResult(lua_State* L, NativeType type, NativeResult& r) {
    switch (type) {
        case NativeType::Void:
            return 0;
        case NativeType::Bool:
            lua_pushboolean(L, r.boolean);
            return 1;
        case NativeType::Integer:
        case NativeType::Number:
            lua_pushnumber(L, r.number);
            return 1;
        case NativeType::Text:
            lua_pushlstring(L, r.text.data(), r.text.size());
            return 1;
        case NativeType::Object:
            if (r.objectRef)
                PushObject(L, r.objectRef);
            else
                PushObject(L, r.object);
            return 1;
    }
    return 0;
}

// Calls c; -1 when the generic path must take the call instead.
inline int Call(lua_State* L, const NativeCall& c, engine::Object* self, const NativeArg* args) {
    NativeResult r;
    std::string error;
    bool failed = false;
    bool done = false;
    try {
        done = c.fn(c, self, args, r);
    } catch (const std::exception& e) {
        error = e.what();
        failed = true;
    }
    // Raised after the catch block has ended, so the exception object is already released when the
    // Lua error leaves this function.
    if (failed) RaiseLuaError(L, error);
    // The generic thunk then makes the call again, so c.fn must return false only before it has
    // had an effect.
    if (!done) return -1;
    return PushResult(L, c.result, r);
}

int NativeMethodThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    const engine::MethodInfo* m = Up<engine::MethodInfo>(L, 1);
    // front() relies on MethodThunkFor, which picks this thunk only for exactly one overload.
    const NativeCall& c = m->overloads.front().native;
    engine::Object* self = FastSelf(L, Up<engine::ClassInfo>(L, 2));
    NativeArg args[NativeCall::kMaxArgs];
    if (!self || lua_gettop(L) != c.arity + 1 || !ReadArgs(L, c, args))
        return GenericMethodThunk(L);
    const int n = Call(L, c, self, args);
    return n < 0 ? GenericMethodThunk(L) : g.Return(n);
}

int NativeGetterThunk(lua_State* L) {
    StackGuard g(L, StackGuard::CFunction{});
    const engine::PropertyInfo* p = Up<engine::PropertyInfo>(L, 1);
    engine::Object* self = FastSelf(L, Up<engine::ClassInfo>(L, 2));
    // Only self is checked; unlike in the method thunk, the number of stack values does not
    // matter.
    if (!self) return GenericGetterThunk(L);
    const int n = Call(L, p->nativeGet, self, nullptr);
    return n < 0 ? GenericGetterThunk(L) : g.Return(n);
}

}  // namespace

lua_CFunction MethodThunkFor(const engine::MethodInfo& m, lua_CFunction generic) {
    if (m.isStatic || m.overloads.size() != 1 || !m.overloads.front().native) return generic;
    return NativeMethodThunk;
}

lua_CFunction GetterThunkFor(const engine::PropertyInfo& p, lua_CFunction generic) {
    // Arity 0 is required because NativeGetterThunk passes a null argument array.
    if (p.isStatic || !p.nativeGet || p.nativeGet.arity != 0) return generic;
    return NativeGetterThunk;
}

}  // namespace lumora::luabind
