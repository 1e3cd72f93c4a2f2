#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumora::engine {
class AssetBundle;
}

namespace lumora::luabind {

// Finds script text by module name ("Logic/Game", "Logic.Game", "Logic/Game.lua"). A LuaState's
// `require`, `dofile` and DoFile read through the loader it is given (LuaState::setLoader).
//
// Files: each search path is a pattern with "?" ("/data/lua/?.lua"); the name, with dots turned
// into "/", replaces "?". Bundles (bundle mode): the bundle rule names the bundle and the text
// asset that hold a script. In bundle mode the files are read only when no bundle holds it.
class ScriptLoader {
public:
    ScriptLoader();
    virtual ~ScriptLoader();

    bool beZip = false;  // bundle mode

    // Adds folder + "/?.lua" once; throws std::invalid_argument "<folder> is not a full path"
    // when the folder is not absolute.
    void AddSearchPath(const std::string& folder);
    // Removes a pattern or the folder's pattern; true when it was present.
    bool RemoveSearchPath(const std::string& folderOrPattern);
    const std::vector<std::string>& searchPaths() const { return m_paths; }
    // The search paths joined with ";" (what package.path shows scripts).
    std::string packagePath() const;

    // Registers a script bundle under its key; false (and nothing changed) if the key is taken.
    bool AddBundle(const std::string& key, std::shared_ptr<engine::AssetBundle> bundle);
    bool HasBundle(const std::string& key) const { return m_bundles.count(key) != 0; }
    std::vector<std::string> bundleKeys() const;
    void ClearBundles() { m_bundles.clear(); }

    // The script's text, or nothing; `origin` receives the file path or "bundle:asset".
    virtual std::optional<std::string> ReadFile(const std::string& name,
                                                std::string* origin = nullptr);

    // Where a module lives among the registered bundles: the bundle's key and the asset's name.
    // The naming is the content's, not the loader's: the shell sets its rule, and without one
    // no bundle is consulted.
    struct BundlePlace {
        std::string key, asset;
    };
    using BundleRule = std::function<BundlePlace(const std::string& moduleName)>;
    void SetBundleRule(BundleRule rule) { m_bundleRule = std::move(rule); }

    // The module name as a path without ".lua" ("Logic.Game" -> "Logic/Game").
    static std::string NormalizeName(const std::string& name);

protected:
    std::optional<std::string> ReadFromBundles(const std::string& path, std::string* origin);
    std::optional<std::string> ReadFromPaths(const std::string& path, std::string* origin);

private:
    std::vector<std::string> m_paths;
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> m_bundles;
    BundleRule m_bundleRule;
};

}  // namespace lumora::luabind
