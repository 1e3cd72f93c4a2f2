/*
 * Keeps opened asset bundles in a map under lower-cased names and serves assets from them to C++
 * callers and script callbacks. A synchronous request turns the name into a key, tries the map,
 * then opens the file and stores the handle. Asynchronous requests run as coroutines that share
 * the flag asynclock, so their bundle opens happen one after another, and they fill the same map.
 * Text lists of bundle names decide what a bulk unload drops, while scene bundles live in a
 * separate map with their own rules for reuse.
 */
#include "resources/ResourceManager.h"

#include <algorithm>
#include <cctype>

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "core/Util.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/platform/FileReader.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "resources/TPAtlasManager.h"

namespace lumora {

using engine::Debug;
using engine::Value;
using engine::ValueList;

// "UI_Main" becomes "ui_main". Applying it twice changes nothing, so methods here can pass a
// finished key to another that converts again. The unsigned char parameter matters because
// std::tolower is undefined for negative values other than EOF.
std::string ResourceManager::BundleKey(const std::string& abname) {
    std::string key = abname;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// Appends the extension unless the key already ends with it. Names with and without the extension
// therefore reach the same file, yet they remain two different keys in the bundle map.
std::string ResourceManager::BundleFileName(const std::string& key) const {
    return key.ends_with(extName) ? key : key + extName;
}

// Rejects empty names, absolute paths, embedded NULs and any path segment that is exactly "..".
// "a/../b" splits into "a", ".." and "b" and is refused, while "a..b" is a single segment and
// passes. Both slash kinds separate segments, whatever the platform.
bool ResourceManager::IsSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find('\0') != std::string::npos)
        return false;
    if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Each line yields the text before its first dot, or the whole line if it has none: "shop.x\nhero"
// gives "shop" and "hero". A final newline adds an empty name at the end, and an empty text gives
// one empty name.
std::vector<std::string> ResourceManager::ReadBundleNames(const std::string& listText) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= listText.size()) {
        size_t end = listText.find('\n', start);
        if (end == std::string::npos) end = listText.size();
        const std::string line = listText.substr(start, end - start);
        names.push_back(line.substr(0, line.find('.')));
        if (end == listText.size()) break;
        start = end + 1;
    }
    return names;
}

std::shared_ptr<engine::AssetBundle> ResourceManager::LoadAssetBundle(const std::string& abname) {
    const std::string key = BundleKey(abname);
    // A hit may be a null handle from an earlier failed open; it is returned as it is, without
    // touching the file again.
    if (auto it = bundles.find(key); it != bundles.end()) return it->second;
    if (asynclock)
        Debug::LogWarning("有異步加載ab在執行，異步同步混用,不要加載到同一個ab，否則后果自負");
    if (!IsSafeName(key)) {
        Debug::LogError("refused bundle name: " + abname);
        return nullptr;
    }
    const std::string path = Util::FilePath(engine(), BundleFileName(key), "*.vxb");
    // Nothing is recorded when no file is found, so a later call searches again, unlike after a
    // failed open.
    if (path.empty()) return nullptr;
    // Recorded even when the engine cannot open it: the name is not retried until unloaded.
    auto bundle = Util::LoadFromFile(path, &engine());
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
                        "; looked in " + Util::DataPath(engine()) + " and the folders of " +
                        Util::AppContentPath(engine()) +
                        " (a bundle that is there but would not open is "
                        "logged above)");
        return nullptr;
    }
    return bundle->LoadAsset(assetname, type);
}

void ResourceManager::LogMissingAsset(const std::string& abname, const std::string& assetname,
                                      const std::string& type) {
    const std::string key = BundleKey(abname);
    auto it = bundles.find(key);
    // Looks only at what is already in the map and never loads, so it is meant to follow a
    // LoadAsset call.
    if (it == bundles.end() || !it->second) return;  // the load has logged a missing bundle
    const auto all = it->second->GetAllAssetNames();
    std::string names;
    // At most 20 names are listed; a bundle with 25 assets shows the first 20 and then "(25 in
    // all)".
    for (size_t i = 0; i < all.size() && i < 20; ++i) names += (i ? ", " : "") + all[i];
    if (all.size() > 20) names += ", ... (" + std::to_string(all.size()) + " in all)";
    Debug::LogError("LoadAsset: nothing for asset \"" + assetname + "\"" +
                    (type.empty() ? "" : " of type " + type) + " in bundle " + BundleFileName(key) +
                    "; its assets: " + (names.empty() ? "none" : names));
}

// The shared way out to scripts: a missing or invalid function is skipped, and an exception is
// logged under the name in what, so it does not reach the loader or its coroutine.
void ResourceManager::CallBack(const char* what, const Fn& func, ValueList args) {
    if (!func || !func->IsValid()) return;
    try {
        func->Call(args);
    } catch (const std::exception& e) {
        Debug::LogError(std::string(what) + " callback: " + e.what());
    }
}

void ResourceManager::LoadMaterial(const std::string& abname,
                                   const std::vector<std::string>& assetNames, const Fn& func) {
    const std::string key = BundleKey(abname);
    ValueList materials;
    // Assets that fail to load are left out, so the result can be shorter than assetNames and
    // positions need not match: with "b" missing, a, b, c gives two entries.
    for (const auto& name : assetNames)
        if (auto m = LoadAsset(key, name, engine::Material::kAssetType))
            materials.emplace_back(std::move(m));
    // The callback gets one argument, a list whose single element is the list of materials.
    // LoadPrefab passes its list without this extra level, so the two are not interchangeable for
    // scripts.
    CallBack("LoadMaterial", func, {Value(ValueList{Value(std::move(materials))})});
}

void ResourceManager::LoadPrefab(const std::string& abname,
                                 const std::vector<std::string>& assetNames, const Fn& func) {
    const std::string key = BundleKey(abname);
    ValueList assets;
    for (const auto& name : assetNames)
        if (auto a = LoadAsset(key, name)) assets.emplace_back(std::move(a));
    CallBack("LoadPrefab", func, {Value(std::move(assets))});
}

// Opens a bundle without blocking and leaves the outcome in the map. The key is taken by value
// because the coroutine continues after the caller's string may be gone.
engine::Routine ResourceManager::OpenBundleTask(std::string key) {
    while (asynclock) co_await engine::NextFrame{};
    // Tested after the wait, since the task that held the flag may have opened this very key.
    if (bundles.count(key)) co_return;
    if (!IsSafeName(key)) {
        Debug::LogError("refused bundle name: " + key);
        co_return;
    }
    // There is no suspension between the end of the wait and this line, so another waiting task
    // resumed on the same thread cannot get in between. Each exit below has to clear the flag, or
    // later opens would wait forever.
    asynclock = true;
    const std::string path = Util::FilePath(engine(), BundleFileName(key), "*.vxb");
    if (path.empty()) {
        Debug::LogError(path + "    error");
        Debug::LogError("  no bundle file " + BundleFileName(key) + " in " +
                        Util::DataPath(engine()) + " or the packaged content");
        asynclock = false;
        co_return;
    }
    auto request = Util::LoadFromFileAsync(path, &engine());
    std::shared_ptr<engine::AssetBundle> bundle;
    bool finished = false;
    if (request) {
        co_await request;
        finished = request->isDone();
        bundle = request->assetBundle();
    }
    if (!finished || !bundle) Debug::LogError(path + "    error");
    // A synchronous load of the same name meanwhile keeps its entry.
    bundles.emplace(key, bundle);
    asynclock = false;
}

engine::Routine ResourceManager::LoadAssetBundleTask(std::string key, Fn func) {
    co_await OpenBundleTask(key);
    // The flag sent to the script, wrapped in a one-element list, says whether the key is in the
    // map. An entry with a null handle counts as present.
    CallBack("LoadAssetBundleAsync", func, {Value(ValueList{Value(bundles.count(key) > 0)})});
}

void ResourceManager::LoadAssetBundleAsync(const std::string& abname, const Fn& func) {
    StartCoroutine(LoadAssetBundleTask(BundleKey(abname), func));
}

engine::Routine ResourceManager::LoadPrefabTask(std::string key, std::vector<std::string> names,
                                                Fn func) {
    if (!bundles.count(key)) co_await OpenBundleTask(key);
    auto it = bundles.find(key);
    // A null handle is tolerated only for an empty list of names, where the loop below never uses
    // it. Otherwise the task ends here without calling func.
    if (it == bundles.end() || (!names.empty() && !it->second)) {
        Debug::LogError("LoadPrefabAsync: bundle " + BundleFileName(key) + " did not open");
        co_return;
    }
    // Its own handle, because the map can change during the waits below and the iterator might
    // then no longer be valid.
    std::shared_ptr<engine::AssetBundle> bundle = it->second;
    ValueList assets;
    for (const auto& name : names) {
        auto request = bundle->LoadAssetAsync(name);
        co_await request;
        if (request->isDone())
            if (auto a = request->asset()) assets.emplace_back(std::move(a));
    }
    CallBack("LoadPrefabAsync", func, {Value(ValueList{Value(std::move(assets))})});
}

void ResourceManager::LoadPrefabAsync(const std::string& abname,
                                      const std::vector<std::string>& assetNames, const Fn& func) {
    StartCoroutine(LoadPrefabTask(BundleKey(abname), assetNames, func));
}

void ResourceManager::UnloadAssetBundle(const std::string& abname) {
    const std::string key = BundleKey(abname);
    auto it = bundles.find(key);
    if (it == bundles.end()) return;
    // The entry leaves the map before Unload runs, so code reached by the unload already finds the
    // name absent. Erasing a null entry also lets a bundle that failed to open be tried again.
    auto bundle = std::move(it->second);
    bundles.erase(it);
    if (bundle) bundle->Unload(true);
    engine().resources().UnloadUnusedAssets();
    if (auto atlas = std::dynamic_pointer_cast<TPAtlasManager>(
            Facade::FindManager(enginePtr(), ManagerName::TPManager)))
        atlas->UnloadAtlas(key);
}

// Reads a list at most once per key and caches an empty result too, so a file that was missing is
// not looked for again. An empty key means "files.txt", and "abc" means "abc.txt". The reference
// points into manifestMap and should not be kept across a call that may add an entry.
const std::vector<std::string>& ResourceManager::ManifestList(const std::string& key) {
    for (auto& [k, names] : manifestMap)
        if (k == key) return names;
    const std::string file = key.empty() ? "files.txt" : key + ".txt";
    std::vector<std::string> names;
    const std::string path = IsSafeName(file) ? Util::FilePath(engine(), file, "*.txt") : "";
    if (!path.empty()) {
        std::string text, error;
        if (engine::FileReader::Read(path, text, error) == engine::FileReader::Status::Ok)
            names = ReadBundleNames(text);
        else if (!error.empty())
            Debug::LogError("UnloadAllAssetBundle: " + path + ": " + error);
    }
    manifestMap.emplace_back(key, std::move(names));
    return manifestMap.back().second;
}

// Unloads the bundles named by previously cached lists, except those in files.txt or in the list
// of csvExclude. With files.txt holding c, an earlier list holding a, b, c and the excluded one
// holding b, only a is unloaded. If no other list has been cached yet, nothing is unloaded.
void ResourceManager::UnloadAllAssetBundle(const std::string& csvExclude) {
    Debug::LogWarning("UnloadAllAssetBundle:" + csvExclude);
    // These two calls are made for their side effect: both lists must be in manifestMap before the
    // loop below sorts its entries.
    ManifestList("");
    ManifestList(csvExclude);
    // Copies: an unload may reach scripts, and the lists are only read here.
    std::vector<std::string> hall, exclude;
    std::vector<std::pair<std::string, std::vector<std::string>>> others;
    for (const auto& [k, names] : manifestMap) {
        if (k.empty())
            hall = names;
        else if (k == csvExclude)
            exclude = names;
        else
            others.emplace_back(k, names);
    }
    const auto has = [](const std::vector<std::string>& v, const std::string& n) {
        return std::find(v.begin(), v.end(), n) != v.end();
    };
    for (const auto& [k, names] : others)
        for (const auto& name : names)
            if (!has(hall, name) && !has(exclude, name)) {
                Debug::LogWarning("UnloadAllAssetBundle-----" + name);
                UnloadAssetBundle(name);
            }
}

std::shared_ptr<engine::AssetBundle> ResourceManager::LoadSceneBundle(
    const std::string& sceneName) {
    const std::string key = BundleKey(sceneName);
    if (!IsSafeName(key)) {
        Debug::LogError("refused bundle name: " + sceneName);
        return nullptr;
    }
    // A handle that has been unloaded is not reused; the file is opened again and the new handle
    // replaces the entry.
    if (auto it = m_sceneBundles.find(key);
        it != m_sceneBundles.end() && it->second && !it->second->isUnloaded())
        return it->second;
    // Scene bundles are looked for in the data path only, without the search through
    // Util::FilePath that other bundles get.
    const std::string path = Util::DataPath(engine()) + BundleFileName(key);
    std::vector<uint8_t> probe;
    std::string error;
    if (engine::FileReader::Read(path, probe, error) != engine::FileReader::Status::Ok) {
        Debug::LogError("LoadSceneBundle: no scene bundle at " + path +
                        (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    auto bundle = Util::LoadFromFile(path, &engine());
    // Only a successful open is stored, so a failed one is tried again on the next call.
    if (bundle) m_sceneBundles[key] = bundle;
    return bundle;
}

void ResourceManager::LoadSignGameAllAssetBundle(const std::string& csvFileName) {
    Debug::LogWarning("LoadSignGameAllAssetBundle:" + csvFileName);
    // The hot update sits above this layer: reached through the registry by name.
    auto game = Facade::FindManager(enginePtr(), ManagerName::Game);
    const engine::ClassInfo* cls =
        game ? engine::Registry::Instance().Find(game->TypeName()) : nullptr;
    // One test covers a missing game manager, an unregistered class and a class without the
    // method; Invoke is reached only when the method exists.
    if (!cls || !cls->FindMethod("CheckExtractSignGameResource")) {
        Debug::LogError("LoadSignGameAllAssetBundle: no game manager to update " + csvFileName);
        return;
    }
    try {
        const engine::ValueList args{Value(csvFileName)};
        engine::Registry::Instance().Invoke(game.get(), "CheckExtractSignGameResource", args);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("CheckExtractSignGameResource: ") + e.what());
    }
}

// Drops the maps' handles without calling Unload; a bundle whose handle is still shared elsewhere
// lives until that last handle goes.
void ResourceManager::OnDestroy() {
    Debug::Log("~ResourceManager was destroy!");
    // The handles go with the engine: the facade's registry outlives it (a static), and a
    // bundle freed after the engine's asset tables are gone would touch freed memory.
    bundles.clear();
    m_sceneBundles.clear();
}

}  // namespace lumora
