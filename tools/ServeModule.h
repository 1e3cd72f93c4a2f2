#pragma once

#include <memory>

#include "tools/ContentServer.h"

namespace lumora::tools {

// The content server lives in a module beside the executable (lumora-serve.so), loaded the first
// time a command starts a server: the HTTP library it needs then costs nothing to the player's
// start, which never serves.
inline constexpr const char* kServeModuleFile = "lumora-serve.so";
inline constexpr const char* kServeModuleEntry = "lumora_make_content_server";
using MakeContentServer = ContentServing* (*)(const fs::path& root,
                                              const ContentServer::Options& options);

// A content server over root from the module. Throws ToolError naming the module's path when it
// cannot be loaded; the server's own errors (a port in use) come from its Bind/Start as before.
std::unique_ptr<ContentServing> LoadContentServer(const fs::path& root,
                                                  const ContentServer::Options& options);

}  // namespace lumora::tools
