/*
 * Publishes bundles to scripts: opening from bytes, lookup by name, loading one or all assets, and
 * closing. The static methods start from raw bytes, while the others act on an opened bundle.
 * Loading comes in a direct form that returns the result and an Async form that starts it in the
 * background. Variants with and without a type share a name and are registered separately.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
void RegisterAssetBundleClasses() {
    ClassRegistrar<AssetBundle> reg{
        "AssetBundle", [](auto& c) {
            c.Base("Object").Doc("A loaded bundle of assets, read by asset name");
            // The documented argument list names just the bytes; the Engine comes first in the
            // lambda and is passed on behind them.
            c.StaticMethod("LoadFromMemory", [](Engine& e, const Bytes& b) {
                 return AssetBundle::LoadFromMemory(b, &e);
             }).Doc("A bundle from its bytes, or nil when they are not one", {"bytes"});
            // The lambda pins down the one-argument form, which shares its name with the
            // two-argument one below.
            c.Method("LoadAsset", [](AssetBundle& b, const std::string& n) {
                 return b.LoadAsset(n);
             }).Doc("The asset of this name, or nil", {"name"});
            c.Method("LoadAsset", [](AssetBundle& b, const std::string& n,
                                     const std::string& t) { return b.LoadAsset(n, t); })
                .Doc("The asset of this name and class (\"Sprite\", \"GameObject\"), or nil",
                     {"name", "type"});
            c.Method("LoadAllAssets", [](AssetBundle& b) {
                 return b.LoadAllAssets();
             }).Doc("Every asset in the bundle");
            c.Method("LoadAllAssets", [](AssetBundle& b, const std::string& t) {
                 return b.LoadAllAssets(t);
             }).Doc("Every asset of this class in the bundle", {"type"});
            // Bytes that do not open cannot be reported by this return value, since opening is
            // still under way; the request's assetBundle stays nil instead.
            c.StaticMethod("LoadFromMemoryAsync", [](Engine& e, const Bytes& b) {
                 return AssetBundle::LoadFromMemoryAsync(b, &e);
             }).Doc("Starts opening a bundle from its bytes in the background", {"bytes"});
            c.Method("LoadAssetAsync", [](AssetBundle& b, const std::string& n) {
                 return b.LoadAssetAsync(n);
             }).Doc("Starts loading the asset of this name in the background", {"name"});
            c.Method("LoadAssetAsync", [](AssetBundle& b, const std::string& n,
                                          const std::string& t) { return b.LoadAssetAsync(n, t); })
                .Doc("Starts loading the asset of this name and class in the background",
                     {"name", "type"});
            c.Method("LoadAllAssetsAsync", [](AssetBundle& b) {
                 return b.LoadAllAssetsAsync();
             }).Doc("Starts loading every asset of the bundle in the background");
            c.Method("LoadAllAssetsAsync", [](AssetBundle& b, const std::string& t) {
                 return b.LoadAllAssetsAsync(t);
             }).Doc("Starts loading every asset of this class in the background", {"type"});
            // Bound by member pointer, which works while the C++ method has no overload of the
            // same name; adding one would make the address ambiguous.
            c.Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
                .Doc("The names of every asset in the bundle");
            c.Method("Contains", &AssetBundle::Contains)
                .Doc("Whether the bundle has an asset of this name", {"name"});
            // A member pointer carries no default arguments, so the flag is a full part of the
            // bound signature.
            c.Method("Unload", &AssetBundle::Unload)
                .Doc("Closes the bundle; with true, also destroys every asset loaded from it",
                     {"unloadAllLoadedObjects"});
        }};
}

}  // namespace lumora::engine
