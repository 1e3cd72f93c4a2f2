/*
 * Describes the bundle-opening request to the reflection layer, with getters that call straight
 * into the C++ accessors.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

void RegisterAssetBundleCreateRequestClasses() {
    ClassRegistrar<AssetBundleCreateRequest> reg{
        "AssetBundleCreateRequest", [](auto& c) {
            c.Base("Object").Doc("A bundle being loaded: yield it in a routine until isDone");
            // Reading it is not passive: the accessor runs the finishing step, so a script's poll
            // may be what registers the bundle and writes out its log.
            c.Property("isDone", [](AssetBundleCreateRequest& r) {
                 return r.isDone();
             }).Doc("Whether the load has finished");
            c.Property("progress", [](AssetBundleCreateRequest& r) {
                 return static_cast<double>(r.progress());
             }).Doc("How far the load is, 0 to 1");
            c.Property("assetBundle", [](AssetBundleCreateRequest& r) {
                 return r.assetBundle();
             }).Doc("The loaded bundle, or nil until done or when it failed");
        }};
}

}  // namespace lumora::engine
