#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumora::luabind::pb {

namespace gpb = google::protobuf;

// Raised inside the module; each Lua entry turns it into a Lua error outside its catch.
class PbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MessageInfo;
struct EnumInfo;

// Per-field data resolved once, so encode and decode never search the pool.
struct FieldInfo {
    const gpb::FieldDescriptor* fd = nullptr;
    std::string_view name;       // points into the descriptor, lives as long as the pool
    MessageInfo* sub = nullptr;  // message (or map entry) type, resolved on first use
    EnumInfo* en = nullptr;      // enum type, resolved on first use
};

struct EnumInfo {
    const gpb::EnumDescriptor* ed = nullptr;
    std::unordered_map<std::string_view, int> byName;
};

struct MessageInfo {
    const gpb::Descriptor* d = nullptr;
    const gpb::Message* prototype = nullptr;
    std::vector<FieldInfo> fields;  // declaration order
    std::unordered_map<std::string_view, int> byName;
    std::unique_ptr<gpb::Message> scratch;  // reused by top-level encode/decode
    bool scratchBusy = false;
    bool needsInitCheck = false;  // the type or a type it reaches has required fields
};

// Options that change how decode presents values.
struct PbOptions {
    bool useDefaults = false;  // absent singular scalars decode to their defaults
    bool enumAsValue = false;  // enums decode to numbers instead of names
};

}  // namespace lumora::luabind::pb
