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
        return nullptr;
    }
    return bundle->LoadAsset(assetname, type);
}

void ResourceManager::OnDestroy() {
    Debug::Log("~ResourceManager was destroy!");
    // The handles go with the engine: the facade's registry outlives it (a static), and a
    // bundle freed after the engine's asset tables are gone would touch freed memory.
    bundles.clear();
}

}  // namespace lumora
