/*
 * Adds a set of files to a descriptor pool by recursing into each file's imports first. The set is
 * indexed by pointers into the caller's vector, which must stay unchanged while the builder is in
 * use. Each file built is recorded with its serialized bytes, from which PbState can build it
 * again later.
 */
#include "luabind/modules/pb/PbSetBuilder.h"

namespace lumora::luabind::pb {

namespace {

class BuildErrors : public gpb::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& filename, const std::string& element, const gpb::Message*,
                  ErrorLocation, const std::string& message) override {
        if (!text.empty()) text += '\n';
        text += filename;
        text += ": ";
        if (!element.empty()) {
            text += element;
            text += ": ";
        }
        text += message;
    }
    std::string text;
};

}  // namespace

PbSetBuilder::PbSetBuilder(gpb::DescriptorPool& pool,
                           const std::vector<gpb::FileDescriptorProto>& protos,
                           std::vector<PbLoadedFile>& built, std::string& error)
    : pool_(pool), built_(built), error_(error) {
    for (const auto& p : protos) inSet_.emplace(p.name(), &p);
}

bool PbSetBuilder::BuildAll(const std::vector<gpb::FileDescriptorProto>& protos) {
    for (const auto& p : protos)
        if (!Build(p.name())) return false;
    return true;
}

bool PbSetBuilder::Build(const std::string& name) {
    // Covers files loaded earlier as well as those built in this run, so an import shared by two
    // files is built once.
    if (pool_.FindFileByName(name)) return true;
    gpb::FileDescriptorProto wellKnown;
    const gpb::FileDescriptorProto* proto = nullptr;
    if (auto it = inSet_.find(name); it != inSet_.end()) {
        proto = it->second;
    } else if (const auto* g = gpb::DescriptorPool::generated_pool()->FindFileByName(name)) {
        // The copy lives in this call's frame, so proto stays valid through the recursion below.
        g->CopyTo(&wellKnown);
        proto = &wellKnown;
    } else {
        return true;  // building the importer reports the missing import
    }
    // Entries are never removed: a finished file is caught by the pool lookup above, so a name met
    // again here is still waiting for its own imports. If a imports b and b imports a, the second
    // Build of a fails here.
    if (!visiting_.emplace(name, true).second) {
        error_ = name + ": import cycle";
        return false;
    }
    for (const auto& dep : proto->dependency())
        if (!Build(dep)) return false;
    BuildErrors errors;
    const gpb::FileDescriptor* file = pool_.BuildFileCollectingErrors(*proto, &errors);
    if (!file) {
        error_ = errors.text.empty() ? name + ": cannot build" : errors.text;
        return false;
    }
    built_.push_back(PbLoadedFile{name, proto->SerializeAsString(), file});
    return true;
}

}  // namespace lumora::luabind::pb
