#pragma once

#include <string>
#include <vector>

#include "engine/host/AndroidHost.h"

namespace lumora {

// The outgoing call every bridge makes into the host activity. The activity is looked up for
// every call; any failure (no Android runtime, missing method, the host's exception) is written
// at error level to the file log and never reaches the caller, which gets its fallback.
class HostBridge {
public:
    using Args = std::vector<engine::HostArg>;

    static bool Call(const std::string& method, const Args& args = {});
    static int CallInt(const std::string& method, const Args& args, int fallback);
    static std::string CallString(const std::string& method, const Args& args,
                                  const std::string& fallback);

private:
    static bool Invoke(const std::string& method, const Args& args, engine::HostResultKind kind,
                       engine::HostResult& out);
};

}  // namespace lumora
