#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/Manager.h"
#include "engine/assets/AssetBundle.h"

namespace lumora {

// Opens the scrambled content bundles of the data folder (or the packaged content) and hands
// out their assets. One open copy per bundle, keyed by the lower-cased name, for the whole run.
class ResourceManager : public Manager {
public:
    const char* TypeName() const override { return "ResourceManager"; }

    std::map<std::string, std::shared_ptr<engine::AssetBundle>> bundles;
    std::string extName = ".vxb";

    // Lower-cased name; the file name is name + ".vxb" unless it already ends so.
    static std::string BundleKey(const std::string& abname);
    std::string BundleFileName(const std::string& key) const;

    // The recorded bundle (possibly empty) or, the first time, the file opened and recorded.
    // Nothing (and nothing recorded) when the file cannot be located.
    std::shared_ptr<engine::AssetBundle> LoadAssetBundle(const std::string& abname);
    // The named asset of the type ("" any type) from the bundle; logs a missing bundle.
    std::shared_ptr<engine::Object> LoadAsset(const std::string& abname,
                                              const std::string& assetname,
                                              const std::string& type = "");
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& abname, const std::string& assetname) {
        return std::dynamic_pointer_cast<T>(LoadAsset(abname, assetname, engine::AssetTypeOf<T>()));
    }

    void OnDestroy() override;
};

}  // namespace lumora
