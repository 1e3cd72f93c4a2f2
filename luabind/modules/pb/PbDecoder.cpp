/*
 * Walks a protobuf message by reflection and builds the matching Lua table on the stack. Push goes
 * through the fields of the MessageInfo, takes the singular, array or map path for each, and is
 * entered again for nested messages with a depth one higher. The helpers leave one value on top,
 * which their caller stores with a raw set. The Lua stack and the PbState are shared by the whole
 * recursion, and PbError ends it when the depth or the stack runs out.
 */
#include "luabind/modules/pb/PbDecoder.h"

#include <algorithm>
#include <lua.hpp>

#include "luabind/modules/pb/PbEncoder.h"
#include "luabind/modules/pb/PbScalar.h"

namespace lumora::luabind::pb {

using FD = gpb::FieldDescriptor;

void PbDecoder::PushName(std::string_view s) {
    lua_pushlstring(L_, s.data(), s.size());
}

void PbDecoder::Push(const gpb::Message& msg, MessageInfo& info, int depth) {
    // The outermost message has depth 0 by default, so depths 0 to 99 pass and 100 throws.
    if (depth >= kMaxDepth) throw PbError("messages nested deeper than 100 levels");
    // One level holds at most five slots of its own: its table, a field name, a map table, a key
    // and a value. A nested message makes its own reservation.
    if (!lua_checkstack(L_, 8)) throw PbError("Lua stack exhausted");
    const gpb::Reflection* r = msg.GetReflection();
    // The size is only a hint and the table can still grow. The cap of 32 keeps a message type
    // with many fields from reserving room for all of them when few are set.
    lua_createtable(L_, 0, static_cast<int>(std::min<size_t>(info.fields.size(), 32)));
    int t = lua_gettop(L_);
    const bool defaults = s_.options.useDefaults;
    for (FieldInfo& f : info.fields) {
        const FD* fd = f.fd;
        if (fd->is_repeated()) {
            int n = r->FieldSize(msg, fd);
            // An empty repeated or map field gets no key at all, even when useDefaults is on.
            if (n == 0) continue;
            PushName(f.name);
            if (fd->is_map())
                PushMap(msg, r, f, n, depth);
            else
                PushArray(msg, r, f, n, depth);
            lua_rawset(L_, t);
        } else if (r->HasField(msg, fd)) {
            PushName(f.name);
            PushSingular(msg, r, f, depth);
            lua_rawset(L_, t);
        } else if (defaults && fd->cpp_type() != FD::CPPTYPE_MESSAGE &&
                   !fd->real_containing_oneof()) {
            // Reached by unset scalar and enum fields outside a real oneof. A proto3 optional
            // field qualifies too, because the oneof behind it is synthetic.
            PushName(f.name);
            PushDefault(f);
            lua_rawset(L_, t);
        }
    }
    const gpb::Descriptor* d = info.d;
    // Descriptors list real oneofs ahead of synthetic ones, so stopping at the real count skips
    // those that stand behind proto3 optional fields.
    for (int i = 0; i < d->real_oneof_decl_count(); ++i) {
        const gpb::OneofDescriptor* o = d->oneof_decl(i);
        if (const FD* set = r->GetOneofFieldDescriptor(msg, o)) {
            PushName(o->name());
            PushName(set->name());
            lua_rawset(L_, t);
        }
    }
}

void PbDecoder::PushInt64(int64_t v) {
    if (v >= -kExactDoubleLimit && v <= kExactDoubleLimit) {
        lua_pushnumber(L_, static_cast<double>(v));
        return;
    }
    // The longest value, -9223372036854775808, takes 20 characters with its sign, so 24 are
    // enough.
    char buf[24];
    lua_pushlstring(L_, buf, FormatInt64(v, buf));
}

void PbDecoder::PushUInt64(uint64_t v) {
    if (v <= static_cast<uint64_t>(kExactDoubleLimit)) {
        lua_pushnumber(L_, static_cast<double>(v));
        return;
    }
    char buf[24];
    lua_pushlstring(L_, buf, FormatUInt64(v, buf));
}

void PbDecoder::PushEnum(FieldInfo& f, int number) {
    if (!s_.options.enumAsValue) {
        // Numbers an open enum does not declare have no name to give.
        if (const gpb::EnumValueDescriptor* v = f.fd->enum_type()->FindValueByNumber(number)) {
            PushName(v->name());
            return;
        }
    }
    lua_pushnumber(L_, number);
}

void PbDecoder::PushDefault(FieldInfo& f) {
    const FD* fd = f.fd;
    switch (fd->cpp_type()) {
        case FD::CPPTYPE_INT32:
            lua_pushnumber(L_, fd->default_value_int32());
            break;
        case FD::CPPTYPE_INT64:
            PushInt64(fd->default_value_int64());
            break;
        case FD::CPPTYPE_UINT32:
            lua_pushnumber(L_, fd->default_value_uint32());
            break;
        case FD::CPPTYPE_UINT64:
            PushUInt64(fd->default_value_uint64());
            break;
        case FD::CPPTYPE_DOUBLE:
            lua_pushnumber(L_, fd->default_value_double());
            break;
        case FD::CPPTYPE_FLOAT:
            lua_pushnumber(L_, fd->default_value_float());
            break;
        case FD::CPPTYPE_BOOL:
            lua_pushboolean(L_, fd->default_value_bool());
            break;
        case FD::CPPTYPE_ENUM:
            PushEnum(f, fd->default_value_enum()->number());
            break;
        case FD::CPPTYPE_STRING:
            PushName(fd->default_value_string());
            break;
        case FD::CPPTYPE_MESSAGE:
            // Push filters message fields out before asking for a default. A direct caller gets
            // nil, which keeps the rule of one pushed value per call.
            lua_pushnil(L_);
            break;
    }
}

// Does not test presence, because the reflection getters return the default for an unset field.
// PushMap relies on this: it reads key and value of an entry without a HasField check.
void PbDecoder::PushSingular(const gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f,
                             int depth) {
    const FD* fd = f.fd;
    switch (fd->cpp_type()) {
        case FD::CPPTYPE_INT32:
            lua_pushnumber(L_, r->GetInt32(msg, fd));
            break;
        case FD::CPPTYPE_INT64:
            PushInt64(r->GetInt64(msg, fd));
            break;
        case FD::CPPTYPE_UINT32:
            lua_pushnumber(L_, r->GetUInt32(msg, fd));
            break;
        case FD::CPPTYPE_UINT64:
            PushUInt64(r->GetUInt64(msg, fd));
            break;
        case FD::CPPTYPE_DOUBLE:
            lua_pushnumber(L_, r->GetDouble(msg, fd));
            break;
        case FD::CPPTYPE_FLOAT:
            // Widening to double is exact but shows the float's rounding: a field set to 0.1 reads
            // as about 0.10000000149 in Lua.
            lua_pushnumber(L_, r->GetFloat(msg, fd));
            break;
        case FD::CPPTYPE_BOOL:
            lua_pushboolean(L_, r->GetBool(msg, fd));
            break;
        case FD::CPPTYPE_ENUM:
            PushEnum(f, r->GetEnumValue(msg, fd));
            break;
        case FD::CPPTYPE_STRING: {
            // The returned reference may point into scratch, so scratch has to live until PushName
            // has copied the bytes into Lua.
            std::string scratch;
            PushName(r->GetStringReference(msg, fd, &scratch));
            break;
        }
        case FD::CPPTYPE_MESSAGE:
            Push(r->GetMessage(msg, fd, &s_.factory()), s_.SubMessage(f), depth + 1);
            break;
    }
}

// The counterpart of PushSingular for one element of a repeated field. i counts from 0 and must be
// below the field's size, which PushArray ensures by looping up to n.
void PbDecoder::PushElement(const gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int i,
                            int depth) {
    const FD* fd = f.fd;
    switch (fd->cpp_type()) {
        case FD::CPPTYPE_INT32:
            lua_pushnumber(L_, r->GetRepeatedInt32(msg, fd, i));
            break;
        case FD::CPPTYPE_INT64:
            PushInt64(r->GetRepeatedInt64(msg, fd, i));
            break;
        case FD::CPPTYPE_UINT32:
            lua_pushnumber(L_, r->GetRepeatedUInt32(msg, fd, i));
            break;
        case FD::CPPTYPE_UINT64:
            PushUInt64(r->GetRepeatedUInt64(msg, fd, i));
            break;
        case FD::CPPTYPE_DOUBLE:
            lua_pushnumber(L_, r->GetRepeatedDouble(msg, fd, i));
            break;
        case FD::CPPTYPE_FLOAT:
            lua_pushnumber(L_, r->GetRepeatedFloat(msg, fd, i));
            break;
        case FD::CPPTYPE_BOOL:
            lua_pushboolean(L_, r->GetRepeatedBool(msg, fd, i));
            break;
        case FD::CPPTYPE_ENUM:
            PushEnum(f, r->GetRepeatedEnumValue(msg, fd, i));
            break;
        case FD::CPPTYPE_STRING: {
            std::string scratch;
            PushName(r->GetRepeatedStringReference(msg, fd, i, &scratch));
            break;
        }
        case FD::CPPTYPE_MESSAGE:
            Push(r->GetRepeatedMessage(msg, fd, i), s_.SubMessage(f), depth + 1);
            break;
    }
}

void PbDecoder::PushArray(const gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int n,
                          int depth) {
    lua_createtable(L_, n, 0);
    // The absolute index stays valid while elements come and go above the table.
    int t = lua_gettop(L_);
    for (int i = 0; i < n; ++i) {
        PushElement(msg, r, f, i, depth);
        lua_rawseti(L_, t, i + 1);
    }
}

// Reflection shows a map as repeated entry messages, each with a key and a value field. Only the
// contents of an entry reach Lua, so the entry adds no level: a message used as value gets depth +
// 1, just as a singular one does.
void PbDecoder::PushMap(const gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int n,
                        int depth) {
    lua_createtable(L_, 0, n);
    int t = lua_gettop(L_);
    MessageInfo& entry = s_.SubMessage(f);
    // Relies on the entry's fields being held with the key first and the value second;
    // PbEncoder::SetMap makes the same assumption.
    FieldInfo& keyField = entry.fields[0];
    FieldInfo& valueField = entry.fields[1];
    for (int i = 0; i < n; ++i) {
        const gpb::Message& e = r->GetRepeatedMessage(msg, f.fd, i);
        const gpb::Reflection* er = e.GetReflection();
        // The key goes first because lua_rawset expects it below the value. It cannot be nil,
        // since map keys are integers, booleans or strings.
        PushSingular(e, er, keyField, depth);
        PushSingular(e, er, valueField, depth);
        lua_rawset(L_, t);
    }
}

}  // namespace lumora::luabind::pb
