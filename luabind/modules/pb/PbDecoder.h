#pragma once

#include "luabind/modules/pb/PbState.h"

struct lua_State;

namespace lumora::luabind::pb {

// Turns a message into a Lua table: present fields only (plus scalar defaults when the
// option asks), repeated fields as arrays, maps as tables, enums as names, 64-bit integers
// as numbers when a double holds them exactly and as decimal strings otherwise. The name of
// each set oneof maps to the name of its set field.
class PbDecoder {
public:
    PbDecoder(lua_State* L, PbState& state) : L_(L), s_(state) {}

    void Push(const gpb::Message& msg, MessageInfo& info, int depth = 0);
    // The default of a singular scalar or enum field.
    void PushDefault(FieldInfo& f);
    void PushInt64(int64_t v);
    void PushUInt64(uint64_t v);

private:
    void PushSingular(const gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int depth);
    void PushElement(const gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int i,
                     int depth);
    void PushArray(const gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int n,
                   int depth);
    void PushMap(const gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int n, int depth);
    void PushEnum(FieldInfo& f, int number);
    void PushName(std::string_view s);

    lua_State* L_;
    PbState& s_;
};

}  // namespace lumora::luabind::pb
