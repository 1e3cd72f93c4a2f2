#pragma once

#include <google/protobuf/dynamic_message.h>

#include <functional>
#include <unordered_set>

#include "luabind/modules/pb/PbTypeInfo.h"

struct lua_State;

namespace lumora::luabind::pb {

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using NameMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct PbLoadedFile {
    std::string name;
    std::string bytes;  // serialized FileDescriptorProto, to tell a reload from a replacement
    const gpb::FileDescriptor* file = nullptr;
};

// The types one Lua state has loaded: a descriptor pool, the dynamic message factory over it
// and the lookup caches that keep encode and decode off the pool's string-keyed searches.
class PbState {
public:
    PbState();
    ~PbState();
    PbState(const PbState&) = delete;
    PbState& operator=(const PbState&) = delete;

    // The state of L, created on first use; pushes its holder (a userdata) on the stack.
    static PbState& Push(lua_State* L);

    // Adds the files of a serialized FileDescriptorSet. A file already loaded under the same
    // name with other contents replaces the old one. All or nothing: on failure the loaded
    // types stay as they were and error says why.
    bool Load(std::string_view setBytes, std::string& error);
    void Clear();
    // Forgets one type by name; types that use it keep working. False if it was not loaded.
    bool Clear(std::string_view typeName);

    // nullptr when the name is not a loaded type. A leading "." is accepted.
    MessageInfo* FindMessage(std::string_view name);
    EnumInfo* FindEnum(std::string_view name);
    MessageInfo& Message(const gpb::Descriptor* d);
    EnumInfo& Enum(const gpb::EnumDescriptor* ed);
    MessageInfo& SubMessage(FieldInfo& f) {
        return f.sub ? *f.sub : *(f.sub = &Message(f.fd->message_type()));
    }
    EnumInfo& SubEnum(FieldInfo& f) { return f.en ? *f.en : *(f.en = &Enum(f.fd->enum_type())); }

    // Every visible message and enum type, files in load order, nested types after their parent.
    void ForEachType(
        const std::function<void(const gpb::Descriptor*, const gpb::EnumDescriptor*)>& fn) const;

    gpb::DynamicMessageFactory& factory() { return *factory_; }
    PbOptions options;
    std::string buffer;  // encode output, reused across calls
    bool bufferBusy = false;
    int busy = 0;  // encode or decode in progress: loading or clearing now would free their types

private:
    void CheckIdle(const char* what) const;
    void ResetPool();
    bool Rebuild(const std::vector<gpb::FileDescriptorProto>& protos, std::string& error);
    void Adopt(std::vector<PbLoadedFile>& built);
    bool IsHidden(std::string_view fullName) const;
    void Unhide(const gpb::FileDescriptor* file);
    bool ComputeNeedsInitCheck(const gpb::Descriptor* d);

    // Declaration order matters: caches and scratch messages go before the factory, the
    // factory before the pool.
    std::unique_ptr<gpb::DescriptorPool> pool_;
    std::unique_ptr<gpb::DynamicMessageFactory> factory_;
    std::vector<PbLoadedFile> files_;
    NameMap<bool> hidden_;
    std::unordered_map<const gpb::Descriptor*, std::unique_ptr<MessageInfo>> messages_;
    std::unordered_map<const gpb::EnumDescriptor*, std::unique_ptr<EnumInfo>> enums_;
    NameMap<MessageInfo*> messageByName_;
    NameMap<EnumInfo*> enumByName_;
};

// Marks encode/decode in progress for the lifetime of the guard.
class PbBusy {
public:
    explicit PbBusy(PbState& s) : s_(s) { ++s_.busy; }
    ~PbBusy() { --s_.busy; }
    PbBusy(const PbBusy&) = delete;
    PbBusy& operator=(const PbBusy&) = delete;

private:
    PbState& s_;
};

// The message a top-level encode/decode works in: the type's scratch message, or a fresh one
// when the scratch is already in use further up the stack (a finalizer calling back into pb).
class PbScratch {
public:
    PbScratch(MessageInfo& info);
    ~PbScratch();
    PbScratch(const PbScratch&) = delete;
    PbScratch& operator=(const PbScratch&) = delete;
    gpb::Message& message() { return *msg_; }

private:
    MessageInfo& info_;
    std::unique_ptr<gpb::Message> own_;
    gpb::Message* msg_;
};

}  // namespace lumora::luabind::pb
