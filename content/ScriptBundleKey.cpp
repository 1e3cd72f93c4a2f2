/*
 * Turns a script's module name into its bundle key and asset name; both go through ModulePath
 * first, so "Logic.Game" and "Logic/Game.lua" give the same pair.
 */
#include "content/ScriptBundleKey.h"

#include <cctype>

namespace lumora {

std::string ScriptBundleKey::ModulePath(std::string_view moduleName) {
    std::string path(moduleName);
    // The suffix must go before dots become slashes, or "Logic/Game.lua" would end up as
    // "Logic/Game/lua"; the size check keeps size() - 4 from wrapping.
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".lua") == 0)
        path.resize(path.size() - 4);
    for (auto& c : path)
        if (c == '.' || c == '\\') c = '/';
    return path;
}

std::string ScriptBundleKey::Of(std::string_view moduleName) {
    const std::string path = ModulePath(moduleName);
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return "lua";
    std::string key = "lua_";
    // Stops before the last slash: "Logic/Sub/Game" gives "lua_logic_sub".
    for (size_t i = 0; i < slash; ++i) {
        const char c = path[i];
        key += c == '/' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string ScriptBundleKey::AssetName(std::string_view moduleName) {
    return ModulePath(moduleName) + ".lua";
}

}  // namespace lumora
