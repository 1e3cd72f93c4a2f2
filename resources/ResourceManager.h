#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/routine/Routine.h"

namespace lumora {

// Opens the scrambled content bundles of the data folder (or the packaged content) and hands
// out their assets. One open copy per bundle, keyed by the lower-cased name, for the whole run.
class ResourceManager : public Manager {
public:
    using Fn = std::shared_ptr<engine::ScriptFunction>;
    const char* TypeName() const override { return "ResourceManager"; }

    std::map<std::string, std::shared_ptr<engine::AssetBundle>> bundles;
    std::string extName = ".vxb";
    // Bundle-name lists of UnloadAllAssetBundle, in the order their keys were added: "" holds
    // the names of "files.txt", any other key K those of K + ".txt".
    std::vector<std::pair<std::string, std::vector<std::string>>> manifestMap;
    // True while a background bundle open is in flight; one runs at a time.
    bool asynclock = false;

    // Lower-cased name; the file name is name + ".vxb" unless it already ends so.
    static std::string BundleKey(const std::string& abname);
    std::string BundleFileName(const std::string& key) const;
    // A name that would leave the data folder as a path (empty, absolute, a ".." part).
    static bool IsSafeName(const std::string& name);
    // The bundle names of a list file: each line up to its first full stop.
    static std::vector<std::string> ReadBundleNames(const std::string& listText);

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

    // When the bundle is open but lacks the asset: what it holds, so a misspelt name or a wrong
    // type shows at once (panels; the array loads leave a missing name out silently).
    void LogMissingAsset(const std::string& abname, const std::string& assetname,
                         const std::string& type);

    // Callback: {{materials...}}.
    void LoadMaterial(const std::string& abname, const std::vector<std::string>& assetNames,
                      const Fn& func);
    // Callback: {assets...}.
    void LoadPrefab(const std::string& abname, const std::vector<std::string>& assetNames,
                    const Fn& func);
    // Frame-stepped; callback {{assets...}}.
    void LoadPrefabAsync(const std::string& abname, const std::vector<std::string>& assetNames,
                         const Fn& func);
    // Frame-stepped; callback {whether the name is now open}.
    void LoadAssetBundleAsync(const std::string& abname, const Fn& func);
    void UnloadAssetBundle(const std::string& abname);
    void UnloadAllAssetBundle(const std::string& csvExclude);
    // The data folder's file only, not recorded in `bundles`; held here so a scene inside it
    // stays loadable while the script has dropped the handle.
    std::shared_ptr<engine::AssetBundle> LoadSceneBundle(const std::string& sceneName);
    // Hands the sub-game's name to the game manager's sub-game update.
    void LoadSignGameAllAssetBundle(const std::string& csvFileName);
    void AddManifestMap(const std::string&) {}

    // The background open of one bundle (waits for the lock, records the result).
    engine::Routine OpenBundleTask(std::string key);

    void OnDestroy() override;

private:
    engine::Routine LoadAssetBundleTask(std::string key, Fn func);
    engine::Routine LoadPrefabTask(std::string key, std::vector<std::string> names, Fn func);
    const std::vector<std::string>& ManifestList(const std::string& key);
    static void CallBack(const char* what, const Fn& func, engine::ValueList args);

    std::map<std::string, std::shared_ptr<engine::AssetBundle>> m_sceneBundles;
};

}  // namespace lumora
