#pragma once

#include <google/protobuf/descriptor.pb.h>

#include "luabind/modules/pb/PbState.h"

namespace lumora::luabind::pb {

// Builds a set of files into a pool, each after its imports whatever the order in the set.
// Imports of the well-known types that the set does not carry come from the library's own
// descriptors.
class PbSetBuilder {
public:
    PbSetBuilder(gpb::DescriptorPool& pool, const std::vector<gpb::FileDescriptorProto>& protos,
                 std::vector<PbLoadedFile>& built, std::string& error);

    // Stops at the first file that fails; built lists what went into the pool until then.
    bool BuildAll(const std::vector<gpb::FileDescriptorProto>& protos);

private:
    bool Build(const std::string& name);

    gpb::DescriptorPool& pool_;
    std::vector<PbLoadedFile>& built_;
    std::string& error_;
    NameMap<const gpb::FileDescriptorProto*> inSet_;
    NameMap<bool> visiting_;
};

}  // namespace lumora::luabind::pb
