#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumora::luabind::pb {

struct ProtoSource {
    std::string name;       // the name imports refer to, e.g. "game/login.proto"
    std::string_view text;  // .proto text; must outlive the compile
};

// Compiles .proto texts held in memory through libprotoc. Imports resolve among the given
// texts, then among the well-known types (google/protobuf/*.proto) the library carries.
class ProtoCompiler {
public:
    // On success setBytes holds a serialized FileDescriptorSet with every given file and all
    // it imports, each file after its imports. On failure error holds one line per problem,
    // "file:line:column: message".
    static bool Compile(const std::vector<ProtoSource>& sources, std::string& setBytes,
                        std::string& error);

    // The name a text given without one gets: derived from its contents, so two different
    // texts never replace each other's types and the same text always gets the same name.
    static std::string DefaultName(std::string_view text);
};

}  // namespace lumora::luabind::pb
