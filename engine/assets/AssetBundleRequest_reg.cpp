/*
 * Describes the asset-loading request to the reflection layer; its four properties forward to C++
 * accessors, all of which run the finishing step.
 */
#include "engine/assets/AssetBundleRequest.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

void RegisterAssetBundleRequestClasses() {
    ClassRegistrar<AssetBundleRequest> reg{
        "AssetBundleRequest", [](auto& c) {
            c.Base("Object").Doc(
                "Assets being loaded from a bundle: yield it in a routine until isDone");
            c.Property("isDone", [](AssetBundleRequest& r) {
                 return r.isDone();
             }).Doc("Whether every asset of the request has loaded");
            // An asset that failed to load counts as well, so 1 means finished, not that the
            // assets exist.
            c.Property("progress", [](AssetBundleRequest& r) {
                 return static_cast<double>(r.progress());
             }).Doc("The share of the assets loaded so far, 0 to 1");
            // Since failed assets are left out, this is the first that loaded, not necessarily the
            // first requested.
            c.Property("asset", [](AssetBundleRequest& r) {
                 return r.asset();
             }).Doc("The loaded asset (the first of several), or nil until done or when absent");
            c.Property("allAssets", [](AssetBundleRequest& r) {
                 return r.allAssets();
             }).Doc("Every asset loaded, in bundle order, once done");
        }};
}

}  // namespace lumora::engine
