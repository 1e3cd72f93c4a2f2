#pragma once

#include <functional>
#include <string>

namespace lumora::engine {
class Engine;
}

namespace lumora {

// What the debug console needs from the layers above it: file lookup, the Lua state and the
// configured addresses, each for the console's engine. The Lua host installs it; every member may
// be empty (the console then logs that it cannot do that and does nothing).
struct DebugShowSite {
    // The path of a file by name and pattern ("ip.txt", "*.txt"), or "" when there is none.
    std::function<std::string(engine::Engine& e, const std::string& fileName,
                              const std::string& pattern)>
        filePath;
    // Tells the scripts to connect to a debug address.
    std::function<void(engine::Engine& e, const std::string& address)> enableDebug;
    // Runs a chunk in the Lua state; false with the error on failure.
    std::function<bool(engine::Engine& e, const std::string& chunk, const std::string& name,
                       std::string& error)>
        runChunk;
    // The remote Lua chunk's address, and the SHA-256 (hex) it must have to run.
    std::function<std::string()> remoteLuaAddress;
    std::function<std::string()> remoteLuaDigest;
    // The debug address used when "ip.txt" gives none.
    std::function<std::string()> defaultDebugAddress;
};

}  // namespace lumora
