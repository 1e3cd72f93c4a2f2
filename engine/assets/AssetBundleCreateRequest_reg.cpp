#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

void RegisterAssetBundleCreateRequestClasses() {
    ClassRegistrar<AssetBundleCreateRequest> reg{
        "AssetBundleCreateRequest", [](auto& c) {
            c.Base("Object");
            c.Property("isDone", [](AssetBundleCreateRequest& r) { return r.isDone(); });
            c.Property("progress", [](AssetBundleCreateRequest& r) {
                return static_cast<double>(r.progress());
            });
            c.Property("assetBundle", [](AssetBundleCreateRequest& r) { return r.assetBundle(); });
        }};
}

}  // namespace lumora::engine
