#include "engine/assets/AssetBundle.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

// Types are named by their class names ("Sprite"); the async forms stay on the C++ side.

}  // namespace

void RegisterAssetBundleClasses() {
    ClassRegistrar<AssetBundle> reg{
        "AssetBundle", [](auto& c) {
            c.Base("Object");
            c.StaticMethod("LoadFromMemory",
                           [](const Bytes& b) { return AssetBundle::LoadFromMemory(b); });
            c.Method("LoadAsset",
                     [](AssetBundle& b, const std::string& n) { return b.LoadAsset(n); });
            c.Method("LoadAsset", [](AssetBundle& b, const std::string& n, const std::string& t) {
                return b.LoadAsset(n, t);
            });
            c.Method("LoadAllAssets", [](AssetBundle& b) { return b.LoadAllAssets(); });
            c.Method("LoadAllAssets",
                     [](AssetBundle& b, const std::string& t) { return b.LoadAllAssets(t); });
            c.Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames);
            c.Method("Contains", &AssetBundle::Contains);
            c.Method("Unload", &AssetBundle::Unload);
        }};
}

}  // namespace lumora::engine
