#pragma once

#include <string>
#include <string_view>

namespace lumora {

// Where a script lives in the script bundles, the one rule the packer and the player share:
// a script of folder F ("Logic/Game": folder "Logic") is in the bundle "lua_" + F lower-cased
// with "/" turned into "_" ("lua" for a script at the root), as the text asset named by its
// path with ".lua" ("Logic/Game.lua"). "Logic.Game", "Logic\Game" and "Logic/Game.lua" all name
// "Logic/Game".
class ScriptBundleKey {
public:
    // The module's path: dots and back slashes turned into "/", a trailing ".lua" dropped.
    static std::string ModulePath(std::string_view moduleName);
    // The bundle key ("lua_logic"), which is also the bundle file's name without ".vxb".
    static std::string Of(std::string_view moduleName);
    // The asset name inside that bundle ("Logic/Game.lua").
    static std::string AssetName(std::string_view moduleName);
};

}  // namespace lumora
