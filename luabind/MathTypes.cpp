/*
 * Moves math values between engine form and Lua tables. Install runs the embedded chunk once and
 * keeps its metatables in a registry table that maps both ways, kind to metatable and metatable to
 * kind. Push uses the first direction to label a fresh table; To uses the second to recognise a
 * table and choose how to read it. Types with named number fields share one path, and Matrix4x4
 * has its own with an array of 16 numbers.
 */
#include "luabind/MathTypes.h"

#include "engine/reflect/MathFields.h"
#include "luabind/LuaState.h"
#include "luabind/MathTypesChunk.h"
#include "luabind/StackGuard.h"

namespace lumora::luabind {

namespace {

char metasKey;  // array: ValueType index -> metatable; and metatable -> ValueType index

// The chunk of MathTypes.lua, compiled when the player is built (parsing it cost a third of a
// millisecond of every state's start); its text is kept for a Lua library that refuses the
// compiled form.
const auto& kMath = chunks::kMathTypes;

using engine::Value;
using engine::ValueType;

constexpr int kFirst = static_cast<int>(ValueType::Vector2);

void SetNum(lua_State* L, const char* k, double v) {
    lua_pushnumber(L, v);
    lua_setfield(L, -2, k);
}
double GetNum(lua_State* L, int idx, const char* k) {
    lua_getfield(L, idx, k);
    double d = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return d;
}

}  // namespace

void MathTypes::Install(lua_State* L) {
    StackGuard g(L);
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(kMath.bytecode), sizeof kMath.bytecode,
                        "=LumoraMath") != 0) {
        lua_pop(L, 1);
        if (luaL_loadbuffer(L, kMath.source, sizeof kMath.source - 1, "=LumoraMath") != 0)
            lua_error(L);
    }
    LuaState::PCall(L, 0);
    lua_settop(L, g.top() + 1);
    int list = lua_gettop(L);
    lua_pushlightuserdata(L, &metasKey);
    lua_newtable(L);
    // Entry 1 of the chunk's list belongs to kFirst and entry 8 to kFirst + 7. The list order must
    // therefore match eight consecutive ValueType enumerators; reordering either side alone would
    // give values the wrong metatable.
    for (int i = 0; i < 8; ++i) {
        lua_rawgeti(L, list, i + 1);
        lua_pushvalue(L, -1);
        lua_rawseti(L, -3, kFirst + i);  // kind -> metatable
        lua_pushnumber(L, kFirst + i);
        lua_rawset(L, -3);  // metatable -> kind
    }
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_settop(L, g.top());
    g.Check();
}

void MathTypes::Push(lua_State* L, const Value& v) {
    lua_createtable(L, 0, 4);
    switch (v.type()) {
        case ValueType::Matrix4x4: {
            auto& m = v.AsMatrix();
            lua_createtable(L, 16, 0);
            for (int i = 0; i < 16; ++i) {
                lua_pushnumber(L, m.m[i]);
                // Lua arrays start at 1, so m.m[0] is stored at 1 and m.m[15] at 16; To undoes the
                // same shift.
                lua_rawseti(L, -2, i + 1);
            }
            lua_setfield(L, -2, "m");
            break;
        }
        default:
            if (const engine::MathFields* f = engine::MathFieldsOf(v.type())) {
                double n[4];
                engine::MathNumbers(v, n);
                for (int i = 0; i < f->count; ++i) SetNum(L, f->names[i], n[i]);
            }
            break;
    }
    lua_pushlightuserdata(L, &metasKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    // Before Install has run there is no map, and the table is left without a metatable.
    if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, static_cast<int>(v.type()));
        lua_setmetatable(L, -3);
    }
    lua_pop(L, 1);
}

bool MathTypes::To(lua_State* L, int idx, Value& out) {
    if (!lua_getmetatable(L, idx)) return false;
    lua_pushlightuserdata(L, &metasKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 2);
        return false;
    }
    lua_pushvalue(L, -2);
    lua_rawget(L, -2);
    // A metatable that is not in the map reads as nil and becomes -1, which has no case in the
    // switch below.
    int kind = lua_isnumber(L, -1) ? static_cast<int>(lua_tonumber(L, -1)) : -1;
    lua_pop(L, 3);
    // Has to follow the pop, because a relative index counts from the current top: -1 with three
    // values becomes 3. Pseudo-indices stay as they are.
    if (idx < 0 && idx > LUA_REGISTRYINDEX) idx = lua_gettop(L) + idx + 1;
    const auto type = static_cast<ValueType>(kind);
    if (const engine::MathFields* f = engine::MathFieldsOf(type)) {
        double n[4] = {0, 0, 0, 0};
        // A field that holds no number reads as 0 instead of failing the conversion.
        for (int i = 0; i < f->count; ++i) n[i] = GetNum(L, idx, f->names[i]);
        out = engine::MathFromNumbers(type, n);
        return true;
    }
    switch (type) {
        case ValueType::Matrix4x4: {
            engine::Matrix4x4 m;
            lua_getfield(L, idx, "m");
            for (int i = 0; i < 16; ++i) {
                lua_rawgeti(L, -1, i + 1);
                m.m[i] = static_cast<float>(lua_tonumber(L, -1));
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
            out = Value(m);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace lumora::luabind
