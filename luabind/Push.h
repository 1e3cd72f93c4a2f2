#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/reflect/Value.h"
#include "luabind/Lua.h"

namespace lumora::luabind {

// Pushes an object's proxy: the same userdata for the same object while Lua holds it, so `a == b`
// holds; nil for null.
void PushObject(lua_State* L, const std::shared_ptr<engine::Object>& o);
void PushObject(lua_State* L, engine::Object* o);
void PushValue(lua_State* L, const engine::Value& v);
// The Lua value at idx as a Value: integral numbers become integers, strings text, tables lists
// (their array part), functions LuaFunction handles, proxies objects. Throws for other userdata.
engine::Value ToValue(lua_State* L, int idx);

// The object behind a proxy at idx, or null when idx holds no proxy.
engine::Object* ToObject(lua_State* L, int idx);
// The object of class T at idx; raises a Lua error naming the class when it is not one, or when
// it has been destroyed. For raw lua_CFunction methods.
engine::Object* CheckObjectOf(lua_State* L, int idx, const std::type_info& t);
template <class T>
T* CheckObject(lua_State* L, int idx) {
    return static_cast<T*>(CheckObjectOf(L, idx, typeid(T)));
}

inline void Push(lua_State* L, bool b) {
    lua_pushboolean(L, b);
}
template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) inline void Push(lua_State* L, T n) {
    lua_pushnumber(L, static_cast<lua_Number>(n));
}
inline void Push(lua_State* L, const char* s) {
    lua_pushstring(L, s);
}
inline void Push(lua_State* L, std::string_view s) {
    lua_pushlstring(L, s.data(), s.size());
}
inline void Push(lua_State* L, const std::string& s) {
    lua_pushlstring(L, s.data(), s.size());
}
inline void Push(lua_State* L, const engine::Bytes& b) {
    lua_pushlstring(L, reinterpret_cast<const char*>(b.data()), b.size());
}
inline void Push(lua_State* L, const engine::Value& v) {
    PushValue(L, v);
}
inline void Push(lua_State* L, std::nullptr_t) {
    lua_pushnil(L);
}
template <class T>
requires std::is_base_of_v<engine::Object, T>
inline void Push(lua_State* L, const std::shared_ptr<T>& o) {
    PushObject(L, std::static_pointer_cast<engine::Object>(o));
}
template <class T>
requires std::is_base_of_v<engine::Object, T>
inline void Push(lua_State* L, T* o) {
    PushObject(L, static_cast<engine::Object*>(o));
}

}  // namespace lumora::luabind
