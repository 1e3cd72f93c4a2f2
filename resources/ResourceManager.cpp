#include "resources/ResourceManager.h"

#include <algorithm>
#include <cctype>

#include "core/Util.h"
#include "engine/log/Console.h"

namespace lumora {

using engine::Debug;

std::string ResourceManager::BundleKey(const std::string& abname) {
    std::string key = abname;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

std::string ResourceManager::BundleFileName(const std::string& key) const {
    return key.ends_with(extName) ? key : key + extName;
}

std::shared_ptr<engine::AssetBundle> ResourceManager::LoadAssetBundle(const std::string& abname) {
    const std::string key = BundleKey(abname);
    if (auto it = bundles.find(key); it != bundles.end()) return it->second;
    const std::string path = Util::FilePath(BundleFileName(key), "*.vxb");
    if (path.empty()) return nullptr;
    // Recorded even when the engine cannot open it: the name is not retried until unloaded.
    auto bundle = Util::LoadFromFile(path);
    bundles[key] = bundle;
    return bundle;
}

std::shared_ptr<engine::Object> ResourceManager::LoadAsset(const std::string& abname,
                                                           const std::string& assetname,
                                                           const std::string& type) {
    const std::string key = BundleKey(abname);
    auto bundle = LoadAssetBundle(key);
    if (!bundle) {
        Debug::LogError("加載失敗 : " + key + "  " + assetname);
        Debug::LogError("  asked for asset \"" + assetname + "\" of bundle " + BundleFileName(key) +
                        "; looked in " + Util::DataPath() + " and the folders of " +
                        Util::AppContentPath() +
                        " (a bundle that is there but would not open is "
                        "logged above)");
        return nullptr;
    }
    auto asset = bundle->LoadAsset(assetname, type);
    if (!asset) {
        // What the bundle holds, so a misspelt name or a wrong type shows at once; a template
        // that is there but would not build is logged above by the loader.
        const auto all = bundle->GetAllAssetNames();
        std::string names;
        for (size_t i = 0; i < all.size() && i < 20; ++i) names += (i ? ", " : "") + all[i];
        if (all.size() > 20) names += ", ... (" + std::to_string(all.size()) + " in all)";
        Debug::LogError("LoadAsset: nothing for asset \"" + assetname + "\"" +
                        (type.empty() ? "" : " of type " + type) + " in bundle " +
                        BundleFileName(key) + "; its assets: " + (names.empty() ? "none" : names));
    }
    return asset;
}

void ResourceManager::OnDestroy() {
    Debug::Log("~ResourceManager was destroy!");
    // The handles go with the engine: the facade's registry outlives it (a static), and a
    // bundle freed after the engine's asset tables are gone would touch freed memory.
    bundles.clear();
}

}  // namespace lumora
