// The "pb" Lua module: protocol buffers over libprotobuf's descriptor pool and dynamic messages.
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include "luabind/modules/pb/PbDecoder.h"
#include "luabind/modules/pb/PbEncoder.h"
#include "luabind/modules/pb/PbIntrospection.h"
#include "luabind/modules/pb/PbLog.h"
#include "luabind/modules/pb/PbLua.h"
#include "luabind/modules/pb/pb.h"

namespace lumora::luabind::pb {
namespace {

// The view points into the Lua string itself, so it may be used only while that argument stays on
// the stack.
std::string_view CheckName(lua_State* L, int arg) {
    size_t n;
    const char* s = luaL_checklstring(L, arg, &n);
    return {s, n};
}

// A name that is not a string raises a Lua error directly; an unknown one throws PbError, which
// PbEntry turns into a Lua error. The returned entry belongs to the state and dies when its pool
// is reset.
MessageInfo& CheckMessage(lua_State* L, PbState& s, const char* fn, int arg = 1) {
    std::string_view name = CheckName(L, arg);
    MessageInfo* info = s.FindMessage(name);
    if (!info)
        throw PbError(std::string(fn) + ": unknown message type '" + std::string(name) + "'");
    return *info;
}

// Gives true alone, or false and a message, so a bad descriptor set is a result the script can
// test. Loading while a message is in progress still raises an error, thrown by CheckIdle.
int PushLoadResult(lua_State* L, bool ok, const std::string& error) {
    lua_pushboolean(L, ok);
    if (ok) return 1;
    lua_pushlstring(L, error.data(), error.size());
    return 2;
}

int Load(lua_State* L, PbState& s) {
    std::string error;
    bool ok = s.Load(CheckName(L, 1), error);
    return PushLoadResult(L, ok, error);
}

int LoadFile(lua_State* L, PbState& s) {
    const char* path = luaL_checkstring(L, 1);
    std::ifstream in(path, std::ios::binary);
    if (!in) return PushLoadResult(L, false, std::string("cannot open ") + path);
    std::ostringstream bytes;
    // An empty file sets the fail bit on bytes, not on in, so it passes the check below and loads
    // as a set without files, which succeeds.
    bytes << in.rdbuf();
    if (in.bad()) return PushLoadResult(L, false, std::string("cannot read ") + path);
    std::string error;
    bool ok = s.Load(bytes.str(), error);
    return PushLoadResult(L, ok, ok ? error : std::string(path) + ": " + error);
}

// Keeps the encode buffer for one call, or hands a private one when a nested call
// (a finalizer running inside lua_pushlstring) already holds it.
class BufferLease {
public:
    // shared_ records whether this lease took the flag. A nested lease finds it set, works in own_
    // and leaves the flag alone on destruction, so the outer lease keeps the buffer.
    explicit BufferLease(PbState& s) : s_(s), shared_(!s.bufferBusy) {
        if (shared_) s_.bufferBusy = true;
    }
    ~BufferLease() {
        if (shared_) s_.bufferBusy = false;
    }
    std::string& get() { return shared_ ? s_.buffer : own_; }

private:
    PbState& s_;
    bool shared_;
    std::string own_;
};

int Encode(lua_State* L, PbState& s) {
    MessageInfo& info = CheckMessage(L, s, "pb.encode");
    luaL_checktype(L, 2, LUA_TTABLE);
    PbBusy busy(s);
    PbScratch scratch(info);
    gpb::Message& msg = scratch.message();
    // The scratch message is reused between calls and may still hold fields from the previous one,
    // including a call that threw halfway.
    msg.Clear();
    try {
        PbEncoder(L, s).Fill(msg, info, 2);
    } catch (const PbError& e) {
        throw PbError(std::string("pb.encode: ") + e.what());
    }
    // Checked here so that the error can list the missing fields; needsInitCheck spares types that
    // cannot have any the walk over the whole message.
    if (info.needsInitCheck && !msg.IsInitialized())
        throw PbError("pb.encode: " + info.d->full_name() +
                      " misses required fields: " + msg.InitializationErrorString());
    BufferLease lease(s);
    std::string& out = lease.get();
    PbEncoder::Serialize(msg, out);
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int Decode(lua_State* L, PbState& s) {
    MessageInfo& info = CheckMessage(L, s, "pb.decode");
    size_t n = 0;
    // A missing or nil argument counts as zero bytes, which parse as a message with no field set.
    const char* bytes = luaL_optlstring(L, 2, "", &n);
    // The parser takes its length as an int, so a larger size has to be refused before the cast.
    if (n > static_cast<size_t>(INT_MAX)) throw PbError("pb.decode: input larger than 2 GB");
    PbBusy busy(s);
    PbScratch scratch(info);
    gpb::Message& msg = scratch.message();
    // Opened before the parse so that whatever the library logs about the bytes ends up in the
    // error text.
    PbLogCapture reason;
    // The partial parse accepts absent required fields, which keeps them apart from malformed
    // bytes and lets the next check name them. Parsing clears the message first, so the Clear that
    // Encode needs is not repeated here.
    if (!msg.ParsePartialFromArray(bytes, static_cast<int>(n)))
        throw PbError("pb.decode: malformed bytes for " + info.d->full_name() +
                      (reason.text().empty() ? std::string() : " (" + reason.text() + ")"));
    if (info.needsInitCheck && !msg.IsInitialized())
        throw PbError("pb.decode: " + info.d->full_name() +
                      " misses required fields: " + msg.InitializationErrorString());
    PbDecoder(L, s).Push(msg, info);
    return 1;
}

int Enum(lua_State* L, PbState& s) {
    std::string_view name = CheckName(L, 1);
    PbBusy busy(s);
    EnumInfo* en = s.FindEnum(name);
    if (!en) throw PbError("pb.enum: unknown enum type '" + std::string(name) + "'");
    int t = lua_type(L, 2);
    if (t == LUA_TNUMBER) {
        double d = lua_tonumber(L, 2);
        const gpb::EnumValueDescriptor* v = nullptr;
        // The range tests must come before the casts, since converting an out-of-range double to
        // int is undefined. 3.0 is looked up as 3, while 3.5 and NaN match nothing and give no
        // result.
        if (d >= INT_MIN && d <= INT_MAX && d == static_cast<int>(d))
            v = en->ed->FindValueByNumber(static_cast<int>(d));
        if (!v) return 0;
        lua_pushlstring(L, v->name().data(), v->name().size());
        return 1;
    }
    // Only real strings get here, so "3" is treated as a value name, never as a number.
    if (t == LUA_TSTRING) {
        auto it = en->byName.find(CheckName(L, 2));
        if (it == en->byName.end()) return 0;
        lua_pushnumber(L, it->second);
        return 1;
    }
    return luaL_argerror(L, 2, "enum name or number expected");
}

int Defaults(lua_State* L, PbState& s) {
    PbBusy busy(s);
    MessageInfo& info = CheckMessage(L, s, "pb.defaults");
    lua_createtable(L, 0, static_cast<int>(info.fields.size()));
    PbDecoder decoder(L, s);
    // real_containing_oneof ignores the synthetic oneof around a proto3 optional field, so such a
    // field still gets its default. Repeated and message fields are left out of the table.
    for (FieldInfo& f : info.fields) {
        // Members of a oneof exclude each other, so none of them has a default to fill in.
        if (f.fd->is_repeated() || f.fd->cpp_type() == gpb::FieldDescriptor::CPPTYPE_MESSAGE ||
            f.fd->real_containing_oneof())
            continue;
        lua_pushlstring(L, f.name.data(), f.name.size());
        decoder.PushDefault(f);
        lua_rawset(L, -3);
    }
    return 1;
}

int Clear(lua_State* L, PbState& s) {
    // An explicit nil counts as no argument and drops every loaded type. With a name, only that
    // type is hidden, and the result tells whether it was visible before.
    if (lua_isnoneornil(L, 1)) {
        s.Clear();
        return 0;
    }
    lua_pushboolean(L, s.Clear(CheckName(L, 1)));
    return 1;
}

// The flags live in the shared PbState, so they apply to later calls of all the module's
// functions; pb.clear does not reset them.
int Option(lua_State* L, PbState& s) {
    const char* name = luaL_checkstring(L, 1);
    if (!strcmp(name, "use_default_values"))
        s.options.useDefaults = true;
    else if (!strcmp(name, "no_default_values"))
        s.options.useDefaults = false;
    else if (!strcmp(name, "enum_as_name"))
        s.options.enumAsValue = false;
    else if (!strcmp(name, "enum_as_value"))
        s.options.enumAsValue = true;
    else
        throw PbError(std::string("pb.option: unknown option '") + name + "'");
    return 0;
}

// The row with the null name ends the loop in RegisterWithState, so new entries go above it.
const PbReg kFunctions[] = {
    {"load", PbEntry<Load>},     {"loadfile", PbEntry<LoadFile>}, {"encode", PbEntry<Encode>},
    {"decode", PbEntry<Decode>}, {"enum", PbEntry<Enum>},         {"defaults", PbEntry<Defaults>},
    {"clear", PbEntry<Clear>},   {"option", PbEntry<Option>},     {"type", PbEntry<TypeInfo>},
    {"types", PbEntry<Types>},   {"field", PbEntry<FieldOf>},     {"fields", PbEntry<Fields>},
    {nullptr, nullptr},
};

}  // namespace
}  // namespace lumora::luabind::pb

extern "C" int luaopen_pb(lua_State* L) {
    using namespace lumora::luabind::pb;
    PbLogCapture::Install();
    lua_createtable(L, 0, 16);
    // Expects the module table on top of the stack and leaves it there, where it becomes the
    // return value.
    RegisterWithState(L, kFunctions);
    return 1;
}
