/*
 * Converts between engine Values and Lua stack values in both directions, and turns an error text
 * into a Lua error. Both conversions switch on the source type, call themselves for list elements
 * and leave the math types to MathTypes. A Lua value with no engine counterpart raises
 * ReflectError, whereas a Value holding a function from elsewhere becomes nil.
 */
#include <cmath>

#include "engine/reflect/ReflectError.h"
#include "luabind/ErrorBoundary.h"
#include "luabind/LuaFunction.h"
#include "luabind/LuaState.h"
#include "luabind/MathTypes.h"
#include "luabind/Proxy.h"
#include "luabind/Push.h"

namespace lumora::luabind {

using engine::Value;
using engine::ValueType;

void PushValue(lua_State* L, const Value& v) {
    switch (v.type()) {
        case ValueType::Nil:
        case ValueType::Any:
            lua_pushnil(L);
            return;
        case ValueType::Bool:
            lua_pushboolean(L, v.boolUnchecked());
            return;
        case ValueType::Integer:
            lua_pushnumber(L, static_cast<lua_Number>(v.integerUnchecked()));
            return;
        case ValueType::Number:
            lua_pushnumber(L, v.numberUnchecked());
            return;
        case ValueType::Text:
            Push(L, v.textUnchecked());
            return;
        case ValueType::Bytes:
            Push(L, v.bytesUnchecked());
            return;
        case ValueType::Object:
            PushObject(L, v.AsObject());
            return;
        case ValueType::Function: {
            auto* f = dynamic_cast<const LuaFunction*>(v.AsFunction().get());
            // A function is pushed only into the very lua_State it reports. The pointer comparison
            // turns a function held by another state, or one no longer valid, into nil.
            if (f && f->IsValid() && f->L() == L) {
                f->PushFunction(L);
            } else {
                lua_pushnil(L);  // a callable from elsewhere has no Lua form
            }
            return;
        }
        case ValueType::List: {
            const auto& l = v.AsList();
            lua_createtable(L, static_cast<int>(l.size()), 0);
            for (size_t i = 0; i < l.size(); ++i) {
                // The recursive call leaves the element on top with the list table at -2, where
                // lua_rawseti stores and pops it. Element 0 lands at key 1.
                PushValue(L, l[i]);
                lua_rawseti(L, -2, static_cast<int>(i + 1));
            }
            return;
        }
        default:
            MathTypes::Push(L, v);
            return;
    }
}

Value ToValue(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TNIL:
        case LUA_TNONE:
            return {};
        case LUA_TBOOLEAN:
            return Value(lua_toboolean(L, idx) != 0);
        case LUA_TNUMBER: {
            double d = lua_tonumber(L, idx);
            // Whole numbers within 2^53 either way become Integer, so 3.0 gives Integer 3 while
            // 2.5 stays a Number. NaN fails the floor comparison and infinity fails the range
            // test, so neither reaches the integer cast.
            if (d == std::floor(d) && d >= -9007199254740992.0 && d <= 9007199254740992.0)
                return Value(static_cast<int64_t>(d));
            return Value(d);
        }
        case LUA_TSTRING: {
            size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            return Value(std::string(s, n));
        }
        case LUA_TFUNCTION: {
            LuaState* st = LuaState::From(L);
            if (!st) throw engine::ReflectError("function passed outside a Lumora Lua state");
            return Value(std::static_pointer_cast<engine::ScriptFunction>(
                std::make_shared<LuaFunction>(st->core(), L, idx)));
        }
        case LUA_TTABLE: {
            // Pushing elements shifts relative indices, so -1 with five values on the stack
            // becomes 5 here. Pseudo-indices such as the registry do not move and are left alone.
            if (idx < 0 && idx > LUA_REGISTRYINDEX) idx = lua_gettop(L) + idx + 1;
            if (Value m; MathTypes::To(L, idx, m)) return m;
            engine::ValueList out;
            int n = static_cast<int>(lua_objlen(L, idx));
            out.reserve(n);
            for (int i = 1; i <= n; ++i) {
                lua_rawgeti(L, idx, i);
                try {
                    out.push_back(ToValue(L, -1));
                } catch (...) {
                    // Takes the element off before the exception travels on, so each enclosing
                    // call finds the stack as it left it.
                    lua_pop(L, 1);
                    throw;
                }
                lua_pop(L, 1);
            }
            return Value(std::move(out));
        }
        case LUA_TUSERDATA:
            if (Proxy* p = ToProxy(L, idx)) return Value(p->obj);
            break;
        default:
            break;
    }
    throw engine::ReflectError(std::string("a Lua ") + luaL_typename(L, idx) +
                               " has no engine form");
}

// Puts the source position of call level 1 in front of the text, then leaves through lua_error,
// which does not return.
[[noreturn]] int RaiseLuaError(lua_State* L, const std::string& msg) {
    luaL_where(L, 1);
    lua_pushlstring(L, msg.data(), msg.size());
    lua_concat(L, 2);
    lua_error(L);
    __builtin_unreachable();
}

}  // namespace lumora::luabind
