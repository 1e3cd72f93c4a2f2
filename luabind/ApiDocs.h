#pragma once

#include <string>

namespace lumora::luabind {

// Writes, from the reflection registry, the Lua API reference (api.md) and editor annotation
// stubs (lumora.lua, in the ---@class/---@field form Lua language servers read) into dir.
// Returns false (with the reason in error) when the folder cannot be written.
bool WriteApiDocs(const std::string& dir, std::string& error);
std::string ApiReferenceMarkdown();
std::string ApiAnnotationStubs();

}  // namespace lumora::luabind
