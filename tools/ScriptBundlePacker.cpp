/*
 * Groups the Lua scripts below a folder by bundle key and builds one asset bundle per key in
 * memory. Build does the grouping, the checks and the packing, and returns plain bytes; PackTo
 * scrambles those and writes them out. The groups sit in a std::map, so bundles come out in key
 * order.
 */
#include "tools/ScriptBundlePacker.h"

#include <map>

#include "content/Scrambler.h"
#include "content/ScriptBundleKey.h"
#include "engine/assets/AssetBundleWriter.h"
#include "tools/Progress.h"
#include "tools/ToolError.h"

namespace lumora::tools {

std::vector<std::pair<std::string, Bytes>> ScriptBundlePacker::Build(const fs::path& dir,
                                                                     bool showProgress) {
    std::map<std::string, std::vector<std::string>> byKey;  // bundle key -> scripts
    for (const auto& rel : ListFiles(dir)) {
        if (!EndsWith(ToLower(rel), ".lua")) continue;
        // The first dot must be the extension's own, and the whole relative path is searched, so a
        // dotted folder is refused too: in "Logic/a.b.lua" the first dot is at 7, not at 9.
        if (rel.find('.') != rel.size() - 4)
            throw ToolError((dir / rel).string() +
                            ": a script name cannot hold '.' (modules are named with dots)");
        byKey[ScriptBundleKey::Of(rel)].push_back(rel);
    }
    std::vector<std::pair<std::string, Bytes>> out;
    Progress progress("pack lua", byKey.size(), showProgress);
    for (const auto& [key, scripts] : byKey) {
        progress.Step(key);
        engine::AssetBundleWriter writer(key);
        std::map<std::string, std::string> seen;  // lower-case asset name -> path
        for (const auto& rel : scripts) {
            // Evens out the extension's case: "Game.LUA" is stored as "Game.lua".
            std::string name = rel.substr(0, rel.size() - 4) + ".lua";
            if (auto [it, fresh] = seen.emplace(ToLower(name), rel); !fresh)
                throw ToolError((dir / rel).string() + " and " + it->second +
                                " differ only in letter case");
            writer.AddFile(name, "TextAsset", name, ReadFile(dir / rel));
        }
        std::string error;
        Bytes bytes = writer.Build(error);
        if (bytes.empty()) throw ToolError(dir.string() + ": " + error);
        out.emplace_back(key + ".vxb", std::move(bytes));
    }
    return out;
}

std::vector<std::string> ScriptBundlePacker::PackTo(const fs::path& dir, const fs::path& outDir) {
    std::vector<std::string> names;
    // Build finishes every bundle before the loop starts, so a script it refuses leaves outDir
    // unwritten.
    for (auto& [name, bytes] : Build(dir, true)) {
        Scrambler::EncodeInPlace(bytes);
        WriteFile(outDir / name, bytes);
        names.push_back(name);
    }
    return names;
}

}  // namespace lumora::tools
