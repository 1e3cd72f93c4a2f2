#pragma once

#include "engine/reflect/Value.h"
#include "luabind/Lua.h"

namespace lumora::luabind {

// The engine's math value types in Lua: plain tables with a metatable per type (Vector2,
// Vector3, Vector4, Quaternion, Color, Color32, Rect, Matrix4x4 as globals), written in Lua so the
// JIT compiles their arithmetic. `Vector3(1, 2, 3)`, `Vector3.New(1, 2, 3)`, fields x/y/z,
// operators + - * / == and unary -, magnitude, sqrMagnitude, normalized, Dot, Cross, Distance,
// Lerp, zero/one/up/right/forward; Quaternion.Euler, q * v, q * q, eulerAngles; Color r/g/b/a.
namespace MathTypes {
void Install(lua_State* L);
void Push(lua_State* L, const engine::Value& v);  // v holds a math kind
// The math value of the table at idx, or false when it is not one of ours.
bool To(lua_State* L, int idx, engine::Value& out);
}  // namespace MathTypes

}  // namespace lumora::luabind
