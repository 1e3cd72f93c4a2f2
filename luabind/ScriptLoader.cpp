/*
 * Turns a module name into script text. ReadFile asks the bundles first when beZip is set, then
 * tries the search paths in the order they were added, and the first hit wins. A script that is
 * not found gives an empty optional, not an error. The bundle rule receives the name unchanged,
 * while the path search normalizes it.
 */
#include "luabind/ScriptLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"

namespace lumora::luabind {

namespace {
bool EndsWith(const std::string& s, const std::string& t) {
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}
}  // namespace

ScriptLoader::ScriptLoader() = default;
ScriptLoader::~ScriptLoader() = default;

void ScriptLoader::AddSearchPath(const std::string& folder) {
    if (folder.empty() || folder[0] != '/')
        throw std::invalid_argument(folder + " is not a full path");
    std::string f = folder;
    // "/data/lua", "/data/lua/" and "/data/lua/?.lua" all end up as the pattern "/data/lua/?.lua",
    // so the duplicate check below sees them as one.
    if (EndsWith(f, "?.lua")) f.resize(f.size() - 5);
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    std::string pattern = f + "/?.lua";
    if (std::find(m_paths.begin(), m_paths.end(), pattern) == m_paths.end())
        m_paths.push_back(pattern);
}

bool ScriptLoader::RemoveSearchPath(const std::string& folderOrPattern) {
    std::string p = folderOrPattern;
    // A pattern is compared as given; a folder is first trimmed and extended the way AddSearchPath
    // does it.
    if (!EndsWith(p, "?.lua")) {
        while (p.size() > 1 && p.back() == '/') p.pop_back();
        p += "/?.lua";
    }
    auto it = std::find(m_paths.begin(), m_paths.end(), p);
    if (it == m_paths.end()) return false;
    m_paths.erase(it);
    return true;
}

std::string ScriptLoader::packagePath() const {
    std::string s;
    for (const auto& p : m_paths) s += (s.empty() ? "" : ";") + p;
    return s;
}

bool ScriptLoader::AddBundle(const std::string& key, std::shared_ptr<engine::AssetBundle> bundle) {
    // A null bundle is refused as well as a taken key.
    if (!bundle || m_bundles.count(key)) return false;
    m_bundles.emplace(key, std::move(bundle));
    return true;
}

std::vector<std::string> ScriptLoader::bundleKeys() const {
    std::vector<std::string> out;
    for (auto& [k, b] : m_bundles) out.push_back(k);
    return out;
}

std::string ScriptLoader::NormalizeName(const std::string& name) {
    std::string n = name;
    // The extension has to go before dots are replaced, or "Logic/Game.lua" would become
    // "Logic/Game/lua".
    if (EndsWith(n, ".lua")) n.resize(n.size() - 4);
    std::replace(n.begin(), n.end(), '.', '/');
    std::replace(n.begin(), n.end(), '\\', '/');
    return n;
}

std::optional<std::string> ScriptLoader::ReadFromBundles(const std::string& path,
                                                         std::string* origin) {
    if (!m_bundleRule) return std::nullopt;
    BundlePlace place = m_bundleRule(path);
    auto it = m_bundles.find(place.key);
    // An unloaded bundle counts as a miss, so ReadFile goes on to the files.
    if (it == m_bundles.end() || !it->second || it->second->isUnloaded()) return std::nullopt;
    const std::string& asset = place.asset;
    auto text = it->second->LoadAsset<engine::TextAsset>(asset);
    if (!text) return std::nullopt;
    if (origin) *origin = it->first + ":" + asset;
    return std::string(text->text());
}

std::optional<std::string> ScriptLoader::ReadFromPaths(const std::string& path,
                                                       std::string* origin) {
    // An absolute or relative file name given as is (DoFile("/x/y.lua")).
    if (!path.empty() && path[0] == '/') {
        std::ifstream f(path, std::ios::binary);
        if (f) {
            std::ostringstream ss;
            ss << f.rdbuf();
            if (origin) *origin = path;
            return ss.str();
        }
    }
    // An absolute name that could not be opened is tried here too: "/x/y.lua" under
    // "/data/lua/?.lua" becomes "/data/lua//x/y.lua".
    std::string n = NormalizeName(path);
    for (const auto& pattern : m_paths) {
        std::string file = pattern;
        auto q = file.find('?');
        if (q != std::string::npos) file.replace(q, 1, n);
        std::ifstream f(file, std::ios::binary);
        // Only a file that cannot be opened is skipped; an empty one is a hit with empty text.
        if (!f) continue;
        std::ostringstream ss;
        ss << f.rdbuf();
        if (origin) *origin = file;
        return ss.str();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptLoader::ReadFile(const std::string& name, std::string* origin) {
    if (beZip) {
        if (auto s = ReadFromBundles(name, origin)) return s;
    }
    return ReadFromPaths(name, origin);
}

}  // namespace lumora::luabind
