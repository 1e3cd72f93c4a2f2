#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/FileUtil.h"

namespace lumora::tools {

// Script bundles: one bundle per folder of the script tree. The scripts of folder F (relative to
// the script root, "/"-separated) go to the bundle file "lua_" + F lower-cased with "/" turned
// into "_" + ".vxb" ("Logic" -> "lua_logic.vxb", "Logic/Ui" -> "lua_logic_ui.vxb"); scripts at
// the root go to "lua.vxb". Inside, each script is a TextAsset named, and stored at, its path
// relative to the script root with ".lua" ("Logic/Game.lua").
//
// The loader's side: a module name ("Logic/Game" or "Logic.Game") gives the bundle key
// (the file name lower-cased without ".vxb", as bundles are registered) with ScriptBundleKey and
// the asset name with ScriptAssetName.
class ScriptBundlePacker {
public:
    // "Logic/Game" / "Logic.Game" / "Logic/Game.lua" -> "lua_logic"; "main" -> "lua".
    static std::string ScriptBundleKey(std::string_view moduleName);
    // "Logic.Game" -> "Logic/Game.lua".
    static std::string ScriptAssetName(std::string_view moduleName);

    // Packs every ".lua" file below dir into scrambled bundles in outDir; returns the bundle file
    // names written, sorted. A folder with no scripts makes no bundle.
    static std::vector<std::string> PackTo(const fs::path& dir, const fs::path& outDir);
    // The same in memory: bundle file name -> plain bundle bytes.
    static std::vector<std::pair<std::string, Bytes>> Build(const fs::path& dir,
                                                            bool showProgress = false);
};

}  // namespace lumora::tools
