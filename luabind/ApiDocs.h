#pragma once

#include <string>
#include <vector>

namespace lumora::luabind {

// Writes, from the reflection registry, the Lua API reference (api.md) and editor annotation
// stubs (lumora.lua, in the ---@class/---@field form Lua language servers read) into dir.
// Returns false (with the reason in error) when the folder cannot be written.
bool WriteApiDocs(const std::string& dir, std::string& error);
std::string ApiReferenceMarkdown();
std::string ApiAnnotationStubs();
// Registrations whose parameter names do not fit (a count that differs from the parameters', a
// name Lua cannot take), one line each; empty when all fit.
std::vector<std::string> ApiDocProblems();

}  // namespace lumora::luabind
