/*
 * Copies a Lua table into a protobuf message by reflection and writes messages out in wire form.
 * Fill starts a recursion in which FillAt matches string keys to fields, the Set and Add methods
 * choose the setter, and the typed readers check and convert the Lua value. On the way down, path_
 * and cur_ record the current field, element or map key, so that a failure at any depth can name
 * its place. Tables are read with raw access, so metamethods play no part. Serialize is
 * independent of that state and works on a finished message.
 */
#include "luabind/modules/pb/PbEncoder.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <lua.hpp>

#include "luabind/modules/pb/PbScalar.h"

namespace lumora::luabind::pb {

using FD = gpb::FieldDescriptor;

// Resets the path, so an error raised before the first field is matched reports an empty one.
// root_ keeps the address of info for later error texts, so info must outlive the call.
void PbEncoder::Fill(gpb::Message& msg, MessageInfo& info, int table) {
    root_ = &info;
    cur_ = -1;
    FillAt(msg, info, table, 0);
}

void PbEncoder::Serialize(const gpb::Message& msg, std::string& out) {
    // ByteSizeLong also caches the sizes of nested messages, which SerializeWithCachedSizes
    // depends on. The message must not change between the two calls.
    size_t size = msg.ByteSizeLong();
    // ArrayOutputStream takes its size as an int, so the limit has to be checked before the cast.
    if (size > static_cast<size_t>(INT_MAX)) throw PbError("message larger than 2 GB");
    out.resize(size);
    gpb::io::ArrayOutputStream array(out.data(), static_cast<int>(size));
    gpb::io::CodedOutputStream coded(&array);
    coded.SetSerializationDeterministic(true);
    msg.SerializeWithCachedSizes(&coded);
    if (coded.HadError()) throw PbError("cannot serialize " + msg.GetDescriptor()->full_name());
}

// Stores the table at the absolute index table into msg and leaves the stack as it was. A nested
// table is handled by a further call, with its own stack reservation and its own entry of path_.
void PbEncoder::FillAt(gpb::Message& msg, MessageInfo& info, int table, int depth) {
    if (depth >= kMaxDepth)
        Fail("messages nested deeper than 100 levels (a table that contains itself?)");
    if (!lua_checkstack(L_, 8)) Fail("Lua stack exhausted");
    const gpb::Reflection* r = msg.GetReflection();
    lua_pushnil(L_);
    while (lua_next(L_, table)) {
        // Keys other than field names (array parts, extra data) are not ours to judge.
        if (lua_type(L_, -2) == LUA_TSTRING) {
            size_t n;
            // The key is known to be a string here. On a number key lua_tolstring would convert it
            // in place and confuse lua_next.
            const char* key = lua_tolstring(L_, -2, &n);
            if (auto it = info.byName.find(std::string_view(key, n)); it != info.byName.end()) {
                FieldInfo& f = info.fields[it->second];
                // Writing a whole new item clears the element index or map key left by the
                // previous field at this depth.
                path_[depth] = PathItem{&f, 0, 0};
                // A nested message processed earlier may have left cur_ deeper, so each field sets
                // it back to its own level.
                cur_ = depth;
                int vi = lua_gettop(L_);
                if (f.fd->is_map())
                    SetMap(msg, r, f, vi, depth);
                else if (f.fd->is_repeated())
                    SetRepeated(msg, r, f, vi, depth);
                else
                    SetSingular(msg, r, f, vi, depth);
            }
        }
        // Removes the value but keeps the key, which lua_next needs to find the following pair.
        lua_pop(L_, 1);
    }
}

// Converts the value at vi and stores it, leaving it on the stack for the caller to pop. A failed
// scalar conversion throws before the setter runs. SetMap also uses this for the two halves of an
// entry.
void PbEncoder::SetSingular(gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int vi,
                            int depth) {
    const FD* fd = f.fd;
    // Table traversal has no fixed order, so letting the last member win would make the result
    // arbitrary. Two members of one oneof are therefore an error. Synthetic oneofs are not
    // considered.
    if (const gpb::OneofDescriptor* o = fd->real_containing_oneof(); o && r->HasOneof(msg, o)) {
        const FD* other = r->GetOneofFieldDescriptor(msg, o);
        Fail("oneof '" + o->name() + "' already has '" + (other ? other->name() : std::string()) +
             "' set");
    }
    switch (fd->cpp_type()) {
        case FD::CPPTYPE_INT32:
            r->SetInt32(&msg, fd, Int32(f, vi));
            break;
        case FD::CPPTYPE_INT64:
            r->SetInt64(&msg, fd, Int64(f, vi));
            break;
        case FD::CPPTYPE_UINT32:
            r->SetUInt32(&msg, fd, UInt32(f, vi));
            break;
        case FD::CPPTYPE_UINT64:
            r->SetUInt64(&msg, fd, UInt64(f, vi));
            break;
        case FD::CPPTYPE_DOUBLE:
            r->SetDouble(&msg, fd, Number(f, vi));
            break;
        case FD::CPPTYPE_FLOAT:
            r->SetFloat(&msg, fd, Float(f, vi));
            break;
        case FD::CPPTYPE_BOOL:
            r->SetBool(&msg, fd, Bool(f, vi));
            break;
        case FD::CPPTYPE_ENUM:
            r->SetEnumValue(&msg, fd, Enum(f, vi));
            break;
        case FD::CPPTYPE_STRING:
            r->SetString(&msg, fd, String(f, vi));
            break;
        case FD::CPPTYPE_MESSAGE: {
            // Checked before MutableMessage, so a wrong type does not create the submessage. An
            // empty table does create one, which makes the field present without contents.
            CheckTable(f, vi);
            MessageInfo& sub = s_.SubMessage(f);
            FillAt(*r->MutableMessage(&msg, fd, &s_.factory()), sub, vi, depth + 1);
            break;
        }
    }
}

// Does for one element what SetSingular does for a whole field, but appends. Elements keep the
// order in which SetRepeated passes them.
void PbEncoder::AddElement(gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int vi,
                           int depth) {
    const FD* fd = f.fd;
    switch (fd->cpp_type()) {
        case FD::CPPTYPE_INT32:
            r->AddInt32(&msg, fd, Int32(f, vi));
            break;
        case FD::CPPTYPE_INT64:
            r->AddInt64(&msg, fd, Int64(f, vi));
            break;
        case FD::CPPTYPE_UINT32:
            r->AddUInt32(&msg, fd, UInt32(f, vi));
            break;
        case FD::CPPTYPE_UINT64:
            r->AddUInt64(&msg, fd, UInt64(f, vi));
            break;
        case FD::CPPTYPE_DOUBLE:
            r->AddDouble(&msg, fd, Number(f, vi));
            break;
        case FD::CPPTYPE_FLOAT:
            r->AddFloat(&msg, fd, Float(f, vi));
            break;
        case FD::CPPTYPE_BOOL:
            r->AddBool(&msg, fd, Bool(f, vi));
            break;
        case FD::CPPTYPE_ENUM:
            r->AddEnumValue(&msg, fd, Enum(f, vi));
            break;
        case FD::CPPTYPE_STRING:
            r->AddString(&msg, fd, String(f, vi));
            break;
        case FD::CPPTYPE_MESSAGE: {
            CheckTable(f, vi);
            MessageInfo& sub = s_.SubMessage(f);
            FillAt(*r->AddMessage(&msg, fd, &s_.factory()), sub, vi, depth + 1);
            break;
        }
    }
}

void PbEncoder::SetRepeated(gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int vi,
                            int depth) {
    CheckTable(f, vi);
    for (int i = 1;; ++i) {
        lua_rawgeti(L_, vi, i);
        // The first nil ends the list, so {1, 2, nil, 4} stores 1 and 2. Keys outside that run are
        // not looked at.
        if (lua_isnil(L_, -1)) {
            lua_pop(L_, 1);
            break;
        }
        path_[depth].index = i;
        // An element that is a message moves cur_ deeper, so it is set again for every element.
        cur_ = depth;
        AddElement(msg, r, f, lua_gettop(L_), depth);
        lua_pop(L_, 1);
    }
}

// Adds one entry message per Lua pair. The entry takes no level of its own, so errors in the key
// or the value are reported under the map field together with the key.
void PbEncoder::SetMap(gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int vi,
                       int depth) {
    CheckTable(f, vi);
    MessageInfo& entry = s_.SubMessage(f);
    FieldInfo& keyField = entry.fields[0];
    FieldInfo& valueField = entry.fields[1];
    lua_pushnil(L_);
    while (lua_next(L_, vi)) {
        int top = lua_gettop(L_);
        // Records where the key lies, not a copy of it, so text is built only if an error occurs.
        // The slot stays occupied until the next lua_next.
        path_[depth].keyIndex = top - 1;
        cur_ = depth;
        gpb::Message* e = r->AddMessage(&msg, f.fd, &s_.factory());
        const gpb::Reflection* er = e->GetReflection();
        SetSingular(*e, er, keyField, top - 1, depth);
        SetSingular(*e, er, valueField, top, depth);
        lua_pop(L_, 1);
    }
    // The traversal has popped its last key, so the recorded slot no longer holds one.
    path_[depth].keyIndex = 0;
}

double PbEncoder::Number(const FieldInfo& f, int vi) {
    // The type is tested first because lua_tonumber would also accept a numeric string such as
    // "12", which is refused here.
    if (lua_type(L_, vi) != LUA_TNUMBER) Expected("number", vi);
    return lua_tonumber(L_, vi);
}

int32_t PbEncoder::Int32(const FieldInfo& f, int vi) {
    double d = Number(f, vi);
    // Written as a negated equality so that NaN is refused as well. Infinity passes this line and
    // is stopped by the range test.
    if (!(d == std::floor(d))) Fail("integer expected, got a number with a fraction");
    // Must come before the cast, which is undefined outside the range: 2147483647 passes and
    // 2147483648 fails.
    if (d < INT32_MIN || d > INT32_MAX)
        Fail("value out of range for " + std::string(f.fd->type_name()));
    return static_cast<int32_t>(d);
}

uint32_t PbEncoder::UInt32(const FieldInfo& f, int vi) {
    double d = Number(f, vi);
    if (!(d == std::floor(d))) Fail("integer expected, got a number with a fraction");
    // Negative numbers are refused rather than wrapped, so -1 fails while 4294967295 is accepted.
    if (d < 0 || d > UINT32_MAX) Fail("value out of range for " + std::string(f.fd->type_name()));
    return static_cast<uint32_t>(d);
}

// Takes a number or a decimal string, the two forms that PbDecoder::PushInt64 produces. A value
// such as 9007199254740993 needs the string, because a double cannot hold it.
int64_t PbEncoder::Int64(const FieldInfo& f, int vi) {
    int64_t v = 0;
    int t = lua_type(L_, vi);
    if (t == LUA_TNUMBER) {
        if (!DoubleToInt64(lua_tonumber(L_, vi), v))
            Fail("integer expected, got a fraction or a number out of range for " +
                 std::string(f.fd->type_name()));
    } else if (t == LUA_TSTRING) {
        size_t n;
        const char* s = lua_tolstring(L_, vi, &n);
        if (!ParseInt64(std::string_view(s, n), v))
            Fail("decimal integer expected for " + std::string(f.fd->type_name()) + ", got '" +
                 std::string(s, n < 40 ? n : 40) + "'");
    } else {
        Expected("number or decimal string", vi);
    }
    return v;
}

// Follows Int64 with the unsigned helpers, matching the forms of PbDecoder::PushUInt64. Error
// texts quote at most 40 bytes of the input.
uint64_t PbEncoder::UInt64(const FieldInfo& f, int vi) {
    uint64_t v = 0;
    int t = lua_type(L_, vi);
    if (t == LUA_TNUMBER) {
        if (!DoubleToUInt64(lua_tonumber(L_, vi), v))
            Fail("integer expected, got a fraction or a number out of range for " +
                 std::string(f.fd->type_name()));
    } else if (t == LUA_TSTRING) {
        size_t n;
        const char* s = lua_tolstring(L_, vi, &n);
        if (!ParseUInt64(std::string_view(s, n), v))
            Fail("decimal integer expected for " + std::string(f.fd->type_name()) + ", got '" +
                 std::string(s, n < 40 ? n : 40) + "'");
    } else {
        Expected("number or decimal string", vi);
    }
    return v;
}

float PbEncoder::Float(const FieldInfo& f, int vi) {
    double d = Number(f, vi);
    // Out of float range is infinity, said explicitly: the plain cast would be undefined.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
        return d > 0 ? std::numeric_limits<float>::infinity()
                     : -std::numeric_limits<float>::infinity();
    // NaN and the infinities arrive here unchanged, because the branch above handles finite values
    // only.
    return static_cast<float>(d);
}

bool PbEncoder::Bool(const FieldInfo& f, int vi) {
    // Lua truthiness is not applied, so 0, 1 and "true" are errors.
    if (lua_type(L_, vi) != LUA_TBOOLEAN) Expected("boolean", vi);
    return lua_toboolean(L_, vi) != 0;
}

// Numbers are refused, not turned into text. The explicit length keeps embedded zero bytes, and
// the UTF-8 test applies to proto3 string fields only, so bytes fields and proto2 strings go
// through unchecked.
std::string PbEncoder::String(const FieldInfo& f, int vi) {
    if (lua_type(L_, vi) != LUA_TSTRING) Expected("string", vi);
    size_t n;
    const char* s = lua_tolstring(L_, vi, &n);
    if (f.fd->type() == FD::TYPE_STRING &&
        f.fd->file()->syntax() == gpb::FileDescriptor::SYNTAX_PROTO3 &&
        !IsValidUtf8(std::string_view(s, n)))
        Fail("string is not valid UTF-8 (use a bytes field for binary data)");
    return std::string(s, n);
}

// Accepts a declared name or a number. In a proto3 file an undeclared number is stored as given,
// which PbDecoder::PushEnum hands back as a number.
int PbEncoder::Enum(FieldInfo& f, int vi) {
    EnumInfo& en = s_.SubEnum(f);
    int t = lua_type(L_, vi);
    if (t == LUA_TSTRING) {
        size_t n;
        const char* s = lua_tolstring(L_, vi, &n);
        auto it = en.byName.find(std::string_view(s, n));
        if (it == en.byName.end())
            Fail("'" + std::string(s, n < 40 ? n : 40) + "' is not a value of enum " +
                 en.ed->full_name());
        return it->second;
    }
    if (t != LUA_TNUMBER) Expected("enum name or number", vi);
    double d = lua_tonumber(L_, vi);
    if (!(d == std::floor(d)) || d < INT32_MIN || d > INT32_MAX)
        Fail("enum number must be a 32-bit integer");
    int v = static_cast<int>(d);
    // A closed (proto2) enum keeps unknown numbers out of the field; say so instead of
    // letting the value vanish into unknown fields.
    if (f.fd->file()->syntax() == gpb::FileDescriptor::SYNTAX_PROTO2 &&
        !en.ed->FindValueByNumber(v))
        Fail(std::to_string(v) + " is not a value of enum " + en.ed->full_name());
    return v;
}

// Has to run before a value is traversed, since lua_next and lua_rawgeti require a table.
void PbEncoder::CheckTable(const FieldInfo& f, int vi) {
    if (lua_type(L_, vi) != LUA_TTABLE) Expected("table", vi);
}

void PbEncoder::Expected(const char* what, int vi) const {
    Fail(std::string(what) + " expected, got " + lua_typename(L_, lua_type(L_, vi)));
}

// Builds texts such as "field 'items[3].name' of shop.Order: string expected, got number". The
// type named is the outermost message, where the path starts.
void PbEncoder::Fail(const std::string& problem) const {
    std::string where = root_ ? root_->d->full_name() : std::string();
    throw PbError("field '" + Path() + "' of " + where + ": " + problem);
}

// Joins the levels 0 to cur_ with dots, adding [3] for a repeated element or ["red"] for a map
// key. The recorded key slots can be read because errors are raised while the traversals are still
// open.
std::string PbEncoder::Path() const {
    std::string p;
    for (int i = 0; i <= cur_; ++i) {
        if (i) p += '.';
        p += path_[i].field->name;
        if (path_[i].index > 0) p += "[" + std::to_string(path_[i].index) + "]";
        if (path_[i].keyIndex > 0) {
            int k = path_[i].keyIndex;
            // Branching on the type keeps lua_tolstring away from number keys, which it would
            // convert in place. Keys of other types, such as booleans, appear by type name only.
            int t = lua_type(L_, k);
            if (t == LUA_TSTRING) {
                size_t n;
                const char* s = lua_tolstring(L_, k, &n);
                p += "[\"" + std::string(s, n < 40 ? n : 40) + "\"]";
            } else if (t == LUA_TNUMBER) {
                char buf[32];
                snprintf(buf, sizeof buf, "[%.17g]", lua_tonumber(L_, k));
                p += buf;
            } else {
                p += std::string("[") + lua_typename(L_, t) + "]";
            }
        }
    }
    return p;
}

}  // namespace lumora::luabind::pb
