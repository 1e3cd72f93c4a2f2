#pragma once

#include "luabind/modules/pb/PbState.h"

struct lua_State;

namespace lumora::luabind::pb {

// Deepest nesting of messages that encode and decode follow; deeper means a table that
// contains itself or a hostile input.
inline constexpr int kMaxDepth = 100;

// Fills a message from a Lua table, converting each value by the field's type. Throws PbError
// naming the field path and the problem; never leaves Lua values converted in place.
class PbEncoder {
public:
    PbEncoder(lua_State* L, PbState& state) : L_(L), s_(state) {}

    // table is an absolute stack index. msg must be empty.
    void Fill(gpb::Message& msg, MessageInfo& info, int table);

    // Deterministic wire form (map entries ordered by key), into out.
    static void Serialize(const gpb::Message& msg, std::string& out);

private:
    struct PathItem {
        const FieldInfo* field;
        int index;     // repeated element (1-based), 0 for none
        int keyIndex;  // stack index of the map key, 0 for none
    };

    void FillAt(gpb::Message& msg, MessageInfo& info, int table, int depth);
    void SetSingular(gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int vi, int depth);
    void AddElement(gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int vi, int depth);
    void SetRepeated(gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int vi, int depth);
    void SetMap(gpb::Message& msg, const gpb::Reflection* r, FieldInfo& f, int vi, int depth);

    double Number(const FieldInfo& f, int vi);
    int32_t Int32(const FieldInfo& f, int vi);
    uint32_t UInt32(const FieldInfo& f, int vi);
    int64_t Int64(const FieldInfo& f, int vi);
    uint64_t UInt64(const FieldInfo& f, int vi);
    float Float(const FieldInfo& f, int vi);
    bool Bool(const FieldInfo& f, int vi);
    std::string String(const FieldInfo& f, int vi);
    int Enum(FieldInfo& f, int vi);
    void CheckTable(const FieldInfo& f, int vi);

    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void Expected(const char* what, int vi) const;
    std::string Path() const;

    lua_State* L_;
    PbState& s_;
    const MessageInfo* root_ = nullptr;
    PathItem path_[kMaxDepth + 1];  // written before read; no need to clear per call
    int cur_ = -1;                  // deepest valid entry of path_
};

}  // namespace lumora::luabind::pb
