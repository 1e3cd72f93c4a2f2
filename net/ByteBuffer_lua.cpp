// ByteBuffer's reads and writes as raw lua_CFunctions: scripts call them for every field of
// every message, so they skip the generic Value path.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "luabind/ErrorBoundary.h"
#include "luabind/Lua.h"
#include "luabind/Proxy.h"
#include "luabind/Push.h"
#include "luabind/RawMethods.h"
#include "luabind/StackGuard.h"
#include "luabind/Thunk.h"
#include "net/ByteBuffer.h"

namespace lumora {
namespace {

using luabind::CheckObject;
using luabind::Protect;
using luabind::RawMethod;
using luabind::StackGuard;

// A Lua number as a 64-bit integer, truncated toward zero; NaN and numbers beyond the range
// become 0 instead of undefined behaviour.
int64_t CheckInteger(lua_State* L, int idx) {
    lua_Number d = lua_tonumber(L, idx);
    if (d == 0 && !lua_isnumber(L, idx)) d = luaL_checknumber(L, idx);  // raises the usual error
    if (!(d > -9.2233720368547758e18 && d < 9.2233720368547758e18)) return 0;
    return int64_t(d);
}

std::string_view CheckBytes(lua_State* L, int idx) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, idx, &n);
    return {s, n};
}

// WriteLong takes a number in the signed 64-bit range (-2^63 is exact; 2^63, which is what
// ReadLong gives for 2^63 - 1, is not in it) or a decimal string for the values a double cannot
// hold. Fractions and NaN go as in CheckInteger; anything else raises rather than writing 0.
void WriteLongArg(lua_State* L, ByteBuffer& b, int idx) {
    int t = lua_type(L, idx);
    if (t == LUA_TSTRING) return b.WriteLongDecimal(CheckBytes(L, idx));
    if (t != LUA_TNUMBER)
        throw ByteBufferError("ByteBuffer.WriteLong: number or decimal string expected, got " +
                              std::string(luaL_typename(L, idx)));
    lua_Number d = lua_tonumber(L, idx);
    if (d != d) return b.WriteLong(0);
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", d);
        throw ByteBufferError(
            std::string("ByteBuffer.WriteLong: ") + text +
            " is out of the signed 64-bit range; pass a decimal string for exact values");
    }
    b.WriteLong(int64_t(d));
}

// Self: a live ByteBuffer proxy is recognised inline; anything else gets the checked path and
// its error.
inline ByteBuffer* Self(lua_State* L) {
    auto* p = static_cast<luabind::Proxy*>(lua_touserdata(L, 1));
    if (p && lua_objlen(L, 1) == sizeof(luabind::Proxy) && p->magic == luabind::Proxy::kMagic &&
        p->obj && p->cls == luabind::thunk::ClassOf<ByteBuffer>() && !p->obj->destroyed())
        return static_cast<ByteBuffer*>(p->obj.get());
    return CheckObject<ByteBuffer>(L, 1);
}

template <class Fn>
int Write(lua_State* L, Fn&& fn) {
    StackGuard guard(L, lua_gettop(L));
    ByteBuffer* b = Self(L);
    Protect(L, [&] {
        fn(*b);
        return 0;
    });
    return guard.Return(0);
}

template <class Fn>
int Read(lua_State* L, Fn&& fn) {
    StackGuard guard(L, lua_gettop(L));
    ByteBuffer* b = Self(L);
    Protect(L, [&] {
        fn(*b);
        return 1;
    });
    return guard.Return(1);
}

int WriteByte(lua_State* L) {
    return Write(L, [L](ByteBuffer& b) { b.WriteByte(uint8_t(CheckInteger(L, 2))); });
}
int WriteShort(lua_State* L) {
    return Write(L, [L](ByteBuffer& b) { b.WriteShort(uint16_t(CheckInteger(L, 2))); });
}
int WriteInt(lua_State* L) {
    return Write(L, [L](ByteBuffer& b) { b.WriteInt(int32_t(CheckInteger(L, 2))); });
}
int WriteLong(lua_State* L) {
    return Write(L, [L](ByteBuffer& b) { WriteLongArg(L, b, 2); });
}
int WriteFloat(lua_State* L) {
    return Write(L, [L](ByteBuffer& b) { b.WriteFloat(float(luaL_checknumber(L, 2))); });
}
int WriteDouble(lua_State* L) {
    return Write(L, [L](ByteBuffer& b) { b.WriteDouble(luaL_checknumber(L, 2)); });
}
int WriteString(lua_State* L) {
    return Write(L, [L](ByteBuffer& b) { b.WriteString(CheckBytes(L, 2)); });
}
int WriteBytes(lua_State* L) {
    return Write(L, [L](ByteBuffer& b) { b.WriteBuffer(CheckBytes(L, 2)); });
}

int ReadByte(lua_State* L) {
    return Read(L, [L](ByteBuffer& b) { lua_pushnumber(L, b.ReadByte()); });
}
int ReadShort(lua_State* L) {
    return Read(L, [L](ByteBuffer& b) { lua_pushnumber(L, b.ReadShort()); });
}
int ReadInt(lua_State* L) {
    return Read(L, [L](ByteBuffer& b) { lua_pushnumber(L, b.ReadInt()); });
}
int ReadLong(lua_State* L) {
    return Read(L, [L](ByteBuffer& b) { lua_pushnumber(L, lua_Number(b.ReadLong())); });
}
int ReadFloat(lua_State* L) {
    return Read(L, [L](ByteBuffer& b) { lua_pushnumber(L, b.ReadFloat()); });
}
int ReadDouble(lua_State* L) {
    return Read(L, [L](ByteBuffer& b) { lua_pushnumber(L, b.ReadDouble()); });
}
int ReadString(lua_State* L) {
    return Read(L, [L](ByteBuffer& b) {
        std::string_view s = b.ReadStringView();
        lua_pushlstring(L, s.data(), s.size());
    });
}
int ReadBytes(lua_State* L) {
    return Read(L, [L](ByteBuffer& b) {
        std::string_view s = b.ReadBufferView();
        lua_pushlstring(L, s.data(), s.size());
    });
}

}  // namespace

// The codec's reads and writes go straight to the buffer, past the generic call path.
void RegisterByteBufferLuaClasses() {
    [[maybe_unused]] const RawMethod raw[] = {
        {"ByteBuffer", "WriteByte", &WriteByte},     {"ByteBuffer", "WriteShort", &WriteShort},
        {"ByteBuffer", "WriteInt", &WriteInt},       {"ByteBuffer", "WriteLong", &WriteLong},
        {"ByteBuffer", "WriteFloat", &WriteFloat},   {"ByteBuffer", "WriteDouble", &WriteDouble},
        {"ByteBuffer", "WriteString", &WriteString}, {"ByteBuffer", "WriteBytes", &WriteBytes},
        {"ByteBuffer", "WriteBuffer", &WriteBytes},  {"ByteBuffer", "ReadByte", &ReadByte},
        {"ByteBuffer", "ReadShort", &ReadShort},     {"ByteBuffer", "ReadInt", &ReadInt},
        {"ByteBuffer", "ReadLong", &ReadLong},       {"ByteBuffer", "ReadFloat", &ReadFloat},
        {"ByteBuffer", "ReadDouble", &ReadDouble},   {"ByteBuffer", "ReadString", &ReadString},
        {"ByteBuffer", "ReadBytes", &ReadBytes},     {"ByteBuffer", "ReadBuffer", &ReadBytes},
    };
}

}  // namespace lumora
