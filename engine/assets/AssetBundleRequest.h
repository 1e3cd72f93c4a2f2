#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/AsyncOperation.h"

namespace lumora::engine {

class AssetBundle;

// One asset, or every asset of a type, loading in the background. Data assets (textures,
// sprites, clips, materials, text) decode on a worker; templates build engine objects, so they
// are made on the main thread when the request is first seen done. Progress is the share of
// the assets decoded so far. An Object, so scripts hold it, poll it and Yield on it.
class AssetBundleRequest : public Object, public AsyncOperation {
public:
    static std::shared_ptr<AssetBundleRequest> Start(std::shared_ptr<AssetBundle> bundle,
                                                     std::string name, std::string type);
    // Every asset of the type ("" any) except scenes, in manifest order.
    static std::shared_ptr<AssetBundleRequest> StartAll(std::shared_ptr<AssetBundle> bundle,
                                                        std::string type);
    ~AssetBundleRequest() override;
    AssetBundleRequest(const AssetBundleRequest&) = delete;
    AssetBundleRequest& operator=(const AssetBundleRequest&) = delete;
    const char* TypeName() const override { return "AssetBundleRequest"; }

    bool isDone() const override;
    // Blocks until the worker is through, then finishes here (tests; a loading screen that must
    // not show a half-loaded state).
    void WaitForCompletion();
    float progress() const override;
    // The (first) asset once done; null before, or if the bundle has no such asset.
    std::shared_ptr<Object> asset() const;
    // Every asset loaded, in order, once done (those that failed are left out).
    std::vector<std::shared_ptr<Object>> allAssets() const;

private:
    struct Item {
        std::string name;
        std::string type;
        bool onMainThread = false;
    };
    AssetBundleRequest() = default;
    static std::shared_ptr<AssetBundleRequest> Launch(std::shared_ptr<AssetBundleRequest> req);
    void Finish() const;

    std::shared_ptr<AssetBundle> m_bundle;
    std::vector<Item> m_items;
    size_t m_workerItems = 0;
    std::thread m_worker;
    std::atomic<size_t> m_decoded{0};
    std::atomic<bool> m_workerDone{false};
    std::vector<std::shared_ptr<Object>> m_loaded;  // per item; written by the worker first
    std::vector<std::pair<bool, std::string>> m_log;
    mutable bool m_finished = false;
    mutable std::vector<std::shared_ptr<Object>> m_assets;
};

}  // namespace lumora::engine
