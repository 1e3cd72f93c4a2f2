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
// The naming is content/ScriptBundleKey's, which the player's loader reads by.
class ScriptBundlePacker {
public:
    // Packs every ".lua" file below dir into scrambled bundles in outDir; returns the bundle file
    // names written, sorted. A folder with no scripts makes no bundle.
    static std::vector<std::string> PackTo(const fs::path& dir, const fs::path& outDir);
    // The same in memory: bundle file name -> plain bundle bytes.
    static std::vector<std::pair<std::string, Bytes>> Build(const fs::path& dir,
                                                            bool showProgress = false);
};

}  // namespace lumora::tools
