/*
 * Answers script queries about the loaded protobuf types: one type or one field looked up by name,
 * or an iterator over all of them. The listing functions first copy every row into one flat Lua
 * table, so the iterator they return reads only Lua values and never goes back to a descriptor.
 * Lookups and listings share the same row builders and therefore give the same columns. Message
 * and enum type names go out with a leading dot, which PbState's lookups strip again, so a printed
 * name can be passed back in.
 */
#include "luabind/modules/pb/PbIntrospection.h"

#include <lua.hpp>

#include "luabind/modules/pb/PbDecoder.h"

namespace lumora::luabind::pb {
namespace {

using FD = gpb::FieldDescriptor;

void PushString(lua_State* L, std::string_view s) {
    lua_pushlstring(L, s.data(), s.size());
}

void PushFullName(lua_State* L, const std::string& fullName) {
    lua_pushliteral(L, ".");
    PushString(L, fullName);
    lua_concat(L, 2);
}

// Steps over a flat array of rows: upvalues are the array, the row width, the row count and
// the next row.
int StepRows(lua_State* L) {
    int width = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
    int rows = static_cast<int>(lua_tointeger(L, lua_upvalueindex(3)));
    int row = static_cast<int>(lua_tointeger(L, lua_upvalueindex(4)));
    if (row >= rows) return 0;
    lua_pushinteger(L, row + 1);
    lua_replace(L, lua_upvalueindex(4));
    luaL_checkstack(L, width, "pb iterator");
    // Rows count from 0 but table slots from 1: row 2 at width 3 reads slots 7, 8 and 9.
    for (int i = 1; i <= width; ++i) lua_rawgeti(L, lua_upvalueindex(1), row * width + i);
    return width;
}

// Takes the rows table at the top of the stack and leaves the iterator in its place.
void PushRowIterator(lua_State* L, int width, int rows) {
    lua_pushinteger(L, width);
    lua_pushinteger(L, rows);
    lua_pushinteger(L, 0);
    // Pops the table and the three numbers together; the table, lowest on the stack, becomes
    // upvalue 1.
    lua_pushcclosure(L, StepRows, 4);
}

// Exactly one of d and e is non-null. The returned count serves TypeInfo as its number of Lua
// results and Types as its row width.
int PushTypeRow(lua_State* L, const gpb::Descriptor* d, const gpb::EnumDescriptor* e) {
    PushFullName(L, d ? d->full_name() : e->full_name());
    PushString(L, d ? d->name() : e->name());
    lua_pushstring(L, d ? "message" : "enum");
    return 3;
}

const char* Label(const FD* fd) {
    // A map field also counts as repeated in its descriptor, so this test has to come first.
    if (fd->is_map()) return "map";
    if (fd->is_repeated()) return "repeated";
    if (fd->is_required()) return "required";
    return "optional";
}

// Pushes five values whatever the field, because Fields stores its rows at a fixed stride of five.
int PushFieldRow(lua_State* L, PbState& s, FieldInfo& f) {
    const FD* fd = f.fd;
    PushString(L, f.name);
    lua_pushinteger(L, fd->number());
    if (fd->cpp_type() == FD::CPPTYPE_MESSAGE)
        PushFullName(L, fd->message_type()->full_name());
    else if (fd->cpp_type() == FD::CPPTYPE_ENUM)
        PushFullName(L, fd->enum_type()->full_name());
    else
        lua_pushstring(L, fd->type_name());
    // The nil holds the place of the default, so the label stays in column five.
    if (fd->is_repeated() || fd->cpp_type() == FD::CPPTYPE_MESSAGE)
        lua_pushnil(L);
    else
        PbDecoder(L, s).PushDefault(f);
    lua_pushstring(L, Label(fd));
    return 5;
}

MessageInfo& CheckMessage(lua_State* L, PbState& s, const char* fn) {
    size_t n;
    const char* name = luaL_checklstring(L, 1, &n);
    MessageInfo* info = s.FindMessage(std::string_view(name, n));
    if (!info)
        throw PbError(std::string(fn) + ": unknown message type '" + std::string(name, n) + "'");
    return *info;
}

}  // namespace

// Each function holds PbBusy while it reads descriptors between Lua allocations: a
// finalizer run by one of them must not free the types under it.

int TypeInfo(lua_State* L, PbState& s) {
    PbBusy busy(s);
    size_t n;
    const char* name = luaL_checklstring(L, 1, &n);
    if (MessageInfo* m = s.FindMessage(std::string_view(name, n)))
        return PushTypeRow(L, m->d, nullptr);
    if (EnumInfo* e = s.FindEnum(std::string_view(name, n))) return PushTypeRow(L, nullptr, e->ed);
    lua_pushnil(L);
    return 1;
}

int Types(lua_State* L, PbState& s) {
    PbBusy busy(s);
    lua_newtable(L);
    int table = lua_gettop(L);
    int rows = 0;
    s.ForEachType([&](const gpb::Descriptor* d, const gpb::EnumDescriptor* e) {
        int width = PushTypeRow(L, d, e);
        // The last column is on top of the stack, so a row is stored from right to left: row 1 at
        // width 3 fills slot 6, then 5, then 4.
        for (int i = width; i >= 1; --i) lua_rawseti(L, table, rows * width + i);
        ++rows;
    });
    PushRowIterator(L, 3, rows);
    return 1;
}

int FieldOf(lua_State* L, PbState& s) {
    PbBusy busy(s);
    MessageInfo& info = CheckMessage(L, s, "pb.field");
    const FD* fd = nullptr;
    // Tests the actual Lua type, so the string "3" is looked up as a name and not as a field
    // number.
    if (lua_type(L, 2) == LUA_TNUMBER) {
        fd = info.d->FindFieldByNumber(static_cast<int>(lua_tointeger(L, 2)));
    } else {
        size_t n;
        const char* name = luaL_checklstring(L, 2, &n);
        if (auto it = info.byName.find(std::string_view(name, n)); it != info.byName.end())
            fd = info.fields[it->second].fd;
    }
    if (!fd) {
        lua_pushnil(L);
        return 1;
    }
    // PbState::Message fills fields in descriptor order, so index() selects the entry that belongs
    // to fd.
    return PushFieldRow(L, s, info.fields[fd->index()]);
}

int Fields(lua_State* L, PbState& s) {
    PbBusy busy(s);
    MessageInfo& info = CheckMessage(L, s, "pb.fields");
    int rows = static_cast<int>(info.fields.size());
    lua_createtable(L, rows * 5, 0);
    int table = lua_gettop(L);
    for (int r = 0; r < rows; ++r) {
        PushFieldRow(L, s, info.fields[r]);
        for (int i = 5; i >= 1; --i) lua_rawseti(L, table, r * 5 + i);
    }
    // The row count travels separately because nil defaults leave holes in the table, which make
    // its Lua length unreliable.
    PushRowIterator(L, 5, rows);
    return 1;
}

}  // namespace lumora::luabind::pb
