/*
 * Owns the protobuf types loaded into one Lua state: the descriptor pool, the message factory, the
 * bytes of each loaded file and caches filled on first lookup. New files join the current pool;
 * replacing a file builds a second pool and swaps it in, because a pool cannot change a file it
 * holds. Name lookups try the cache, then the hidden names, then the pool. The caches point into
 * the pool and factory, so all of them are reset together, and CheckIdle refuses loading and
 * clearing while busy is above zero.
 */
#include "luabind/modules/pb/PbState.h"

#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <climits>
#include <lua.hpp>

#include "luabind/modules/pb/PbSetBuilder.h"

namespace lumora::luabind::pb {

namespace {

// Only its address matters, as a registry key that no other code uses.
char kStateKey;

int CollectState(lua_State* L) {
    auto** holder = static_cast<PbState**>(lua_touserdata(L, 1));
    if (holder) {
        delete *holder;
        *holder = nullptr;
    }
    return 0;
}

// Removes a single leading dot, so ".a.B" and "a.B" find the same type.
std::string_view StripDot(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    return name;
}

template <class Fn>
void WalkMessage(const gpb::Descriptor* d, Fn& fn) {
    // The callback gets exactly one non-null argument. Nested types include the entry message
    // generated for each map field, so those are visited too.
    fn(d, nullptr);
    for (int i = 0; i < d->nested_type_count(); ++i) WalkMessage(d->nested_type(i), fn);
    for (int i = 0; i < d->enum_type_count(); ++i) fn(nullptr, d->enum_type(i));
}

template <class Fn>
void WalkFile(const gpb::FileDescriptor* f, Fn& fn) {
    for (int i = 0; i < f->message_type_count(); ++i) WalkMessage(f->message_type(i), fn);
    for (int i = 0; i < f->enum_type_count(); ++i) fn(nullptr, f->enum_type(i));
}

}  // namespace

PbState::PbState() {
    ResetPool();
}
PbState::~PbState() = default;

// Both paths leave the userdata on the stack, where RegisterWithState takes it as the upvalue of
// each function.
PbState& PbState::Push(lua_State* L) {
    lua_pushlightuserdata(L, &kStateKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (auto** holder = static_cast<PbState**>(lua_touserdata(L, -1)); holder && *holder)
        return **holder;
    lua_pop(L, 1);
    auto** holder = static_cast<PbState**>(lua_newuserdata(L, sizeof(PbState*)));
    *holder = nullptr;
    // The metatable is attached while the holder is still null, so if the constructor throws,
    // CollectState finds nothing to delete.
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, CollectState);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    *holder = new PbState();
    lua_pushlightuserdata(L, &kStateKey);
    lua_pushvalue(L, -2);
    // The registry entry keeps the userdata alive, so opening the module again in the same Lua
    // state finds the same types.
    lua_rawset(L, LUA_REGISTRYINDEX);
    return **holder;
}

void PbState::CheckIdle(const char* what) const {
    if (busy > 0)
        throw PbError(
            std::string(what) +
            ": cannot change the loaded types while a message is being encoded or decoded");
}

// Order matters: the caches hold messages made from the factory's prototypes, and the factory
// refers to the pool, so each goes before what it depends on. Descriptors in files_ dangle
// afterwards, so callers must empty or replace that list.
void PbState::ResetPool() {
    messageByName_.clear();
    enumByName_.clear();
    messages_.clear();
    enums_.clear();
    factory_.reset();
    pool_ = std::make_unique<gpb::DescriptorPool>();
    factory_ = std::make_unique<gpb::DynamicMessageFactory>(pool_.get());
}

bool PbState::Load(std::string_view setBytes, std::string& error) {
    CheckIdle("pb.load");
    gpb::FileDescriptorSet set;
    if (setBytes.size() > INT_MAX ||
        !set.ParseFromArray(setBytes.data(), static_cast<int>(setBytes.size()))) {
        error = "malformed descriptor set";
        return false;
    }
    std::vector<gpb::FileDescriptorProto> fresh;
    NameMap<std::string> inSet;
    bool replaces = false;
    for (auto& f : *set.mutable_file()) {
        if (f.name().empty()) {
            error = "descriptor set holds a file without a name";
            return false;
        }
        // Serialized before f is moved away below. The stored bytes come from the same call, so
        // equal contents compare equal here.
        std::string bytes = f.SerializeAsString();
        if (auto it = inSet.find(f.name()); it != inSet.end()) {
            if (it->second == bytes) continue;
            error = f.name() + ": appears twice with different contents";
            return false;
        }
        inSet.emplace(f.name(), bytes);
        auto old = std::find_if(files_.begin(), files_.end(),
                                [&](const PbLoadedFile& l) { return l.name == f.name(); });
        if (old != files_.end()) {
            if (old->bytes == bytes) {
                Unhide(old->file);  // loading a file again brings back what pb.clear(name) dropped
                continue;
            }
            replaces = true;
        }
        fresh.push_back(std::move(f));
    }
    // Everything in the set was loaded already, or the set was empty; either way this is a
    // success.
    if (fresh.empty()) return true;

    if (!replaces) {
        std::vector<PbLoadedFile> built;
        if (PbSetBuilder(*pool_, fresh, built, error).BuildAll(fresh)) {
            Adopt(built);
            return true;
        }
        if (!built.empty()) {
            // Part of the set went into the pool; go back to exactly what was loaded before.
            std::vector<gpb::FileDescriptorProto> before(files_.size());
            for (size_t i = 0; i < files_.size(); ++i) before[i].ParseFromString(files_[i].bytes);
            // The caller needs the error of the failed load, so the rebuild reports into a
            // throwaway string.
            std::string ignored;
            Rebuild(before, ignored);
        }
        return false;
    }

    // A replaced file can change types others use: build everything again in a new pool and
    // switch only when all of it builds.
    std::vector<gpb::FileDescriptorProto> all;
    all.reserve(files_.size() + fresh.size());
    for (const auto& loaded : files_) {
        // Leaves out the old version of each replaced file. With a and b loaded and a set bringing
        // a new a and c, all holds b, the new a and c; PbSetBuilder puts them in import order.
        auto it = std::find_if(fresh.begin(), fresh.end(), [&](const gpb::FileDescriptorProto& p) {
            return p.name() == loaded.name;
        });
        if (it != fresh.end()) continue;
        all.emplace_back().ParseFromString(loaded.bytes);
    }
    for (auto& f : fresh) all.push_back(f);
    if (!Rebuild(all, error)) return false;
    // Runs after the swap because files_ now holds the new descriptors. Names hidden by pb.clear
    // stay hidden unless their file was in this set.
    for (const auto& f : fresh)
        for (const auto& loaded : files_)
            if (loaded.name == f.name()) Unhide(loaded.file);
    return true;
}

bool PbState::Rebuild(const std::vector<gpb::FileDescriptorProto>& protos, std::string& error) {
    auto pool = std::make_unique<gpb::DescriptorPool>();
    std::vector<PbLoadedFile> built;
    // Nothing in this object has changed yet, so a failure leaves the old types in use.
    if (!PbSetBuilder(*pool, protos, built, error).BuildAll(protos)) return false;
    // Drops the caches, which still point into the old pool, before the new one moves in. hidden_
    // is kept.
    ResetPool();
    pool_ = std::move(pool);
    factory_ = std::make_unique<gpb::DynamicMessageFactory>(pool_.get());
    files_ = std::move(built);
    return true;
}

void PbState::Adopt(std::vector<PbLoadedFile>& built) {
    for (auto& b : built) {
        Unhide(b.file);
        files_.push_back(std::move(b));
    }
}

void PbState::Clear() {
    CheckIdle("pb.clear");
    files_.clear();
    hidden_.clear();
    ResetPool();
}

// Hides the name, since a pool cannot drop a single type. The descriptor stays, so other messages
// with fields of this type keep working. Returns false for a name that is unknown or already
// hidden.
bool PbState::Clear(std::string_view typeName) {
    CheckIdle("pb.clear");
    typeName = StripDot(typeName);
    if (!FindMessage(typeName) && !FindEnum(typeName)) return false;
    // The lookups above have just cached the name, and the cache is asked before hidden_, so
    // without the erase the type would still be found.
    if (auto it = messageByName_.find(typeName); it != messageByName_.end())
        messageByName_.erase(it);
    if (auto it = enumByName_.find(typeName); it != enumByName_.end()) enumByName_.erase(it);
    hidden_.emplace(std::string(typeName), true);
    return true;
}

bool PbState::IsHidden(std::string_view fullName) const {
    return hidden_.find(fullName) != hidden_.end();
}

void PbState::Unhide(const gpb::FileDescriptor* file) {
    if (hidden_.empty()) return;
    auto fn = [this](const gpb::Descriptor* d, const gpb::EnumDescriptor* e) {
        const std::string& name = d ? d->full_name() : e->full_name();
        if (auto it = hidden_.find(name); it != hidden_.end()) hidden_.erase(it);
    };
    WalkFile(file, fn);
}

// Files come in build order, imports before their importers. The callback must not load or clear
// types, which would change files_ during the loop.
void PbState::ForEachType(
    const std::function<void(const gpb::Descriptor*, const gpb::EnumDescriptor*)>& fn) const {
    auto visible = [&](const gpb::Descriptor* d, const gpb::EnumDescriptor* e) {
        if (!IsHidden(d ? d->full_name() : e->full_name())) fn(d, e);
    };
    for (const auto& f : files_) WalkFile(f.file, visible);
}

MessageInfo* PbState::FindMessage(std::string_view name) {
    name = StripDot(name);
    if (auto it = messageByName_.find(name); it != messageByName_.end()) return it->second;
    // The pool still knows a hidden type, so the search has to stop here.
    if (IsHidden(name)) return nullptr;
    // The pool lookup takes a std::string, so the copy is made only after a cache miss. Unknown
    // names are not cached, so a later load can supply them.
    std::string key(name);
    const gpb::Descriptor* d = pool_->FindMessageTypeByName(key);
    if (!d) return nullptr;
    MessageInfo* info = &Message(d);
    messageByName_.emplace(std::move(key), info);
    return info;
}

EnumInfo* PbState::FindEnum(std::string_view name) {
    name = StripDot(name);
    if (auto it = enumByName_.find(name); it != enumByName_.end()) return it->second;
    if (IsHidden(name)) return nullptr;
    std::string key(name);
    const gpb::EnumDescriptor* ed = pool_->FindEnumTypeByName(key);
    if (!ed) return nullptr;
    EnumInfo* info = &Enum(ed);
    enumByName_.emplace(std::move(key), info);
    return info;
}

// Takes no notice of hidden_, which affects lookup by name only. The entry is held through a
// unique_ptr, so the returned reference stays valid as the map grows.
MessageInfo& PbState::Message(const gpb::Descriptor* d) {
    if (auto it = messages_.find(d); it != messages_.end()) return *it->second;
    auto info = std::make_unique<MessageInfo>();
    info->d = d;
    info->prototype = factory_->GetPrototype(d);
    // Slot i holds the field whose index() is i; byName and pb.field both depend on that.
    info->fields.resize(d->field_count());
    for (int i = 0; i < d->field_count(); ++i) {
        FieldInfo& f = info->fields[i];
        f.fd = d->field(i);
        f.name = f.fd->name();
        info->byName.emplace(f.name, i);
    }
    info->needsInitCheck = ComputeNeedsInitCheck(d);
    return *messages_.emplace(d, std::move(info)).first->second;
}

EnumInfo& PbState::Enum(const gpb::EnumDescriptor* ed) {
    if (auto it = enums_.find(ed); it != enums_.end()) return *it->second;
    auto info = std::make_unique<EnumInfo>();
    info->ed = ed;
    // Aliases each get an entry, so two names may lead to the same number.
    for (int i = 0; i < ed->value_count(); ++i)
        info->byName.emplace(ed->value(i)->name(), ed->value(i)->number());
    return *enums_.emplace(ed, std::move(info)).first->second;
}

// Tells whether a required field can be reached from root through message fields at any depth. The
// answer depends only on the type, so it is computed once per MessageInfo.
bool PbState::ComputeNeedsInitCheck(const gpb::Descriptor* root) {
    std::vector<const gpb::Descriptor*> stack{root};
    std::unordered_set<const gpb::Descriptor*> seen{root};
    while (!stack.empty()) {
        const gpb::Descriptor* d = stack.back();
        stack.pop_back();
        for (int i = 0; i < d->field_count(); ++i) {
            const gpb::FieldDescriptor* fd = d->field(i);
            if (fd->is_required()) return true;
            // insert succeeds only the first time a type is met; without that, a message that
            // contains itself would keep the loop running forever.
            if (fd->cpp_type() == gpb::FieldDescriptor::CPPTYPE_MESSAGE &&
                seen.insert(fd->message_type()).second)
                stack.push_back(fd->message_type());
        }
    }
    return false;
}

PbScratch::PbScratch(MessageInfo& info) : info_(info) {
    // The type's scratch message is created on first use and then kept. If it is in use, as when a
    // finalizer encodes the same type during an encode, this call gets its own message and the
    // outer one is not overwritten.
    if (!info.scratchBusy) {
        if (!info.scratch) info.scratch.reset(info.prototype->New());
        info.scratchBusy = true;
        msg_ = info.scratch.get();
    } else {
        own_.reset(info.prototype->New());
        msg_ = own_.get();
    }
}

PbScratch::~PbScratch() {
    // An empty own_ means this object took the shared message, so only then may it release the
    // flag.
    if (!own_) info_.scratchBusy = false;
}

}  // namespace lumora::luabind::pb
