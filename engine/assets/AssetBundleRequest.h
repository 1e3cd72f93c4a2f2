#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/routine/AsyncOperation.h"

namespace lumora::engine {

class AssetBundle;
class Object;

// An asset loading in the background. Data assets (textures, sprites, clips, materials, text)
// decode on a worker; templates and scenes build engine objects, so they are made on the main
// thread when the request is first seen done.
class AssetBundleRequest : public AsyncOperation {
public:
    static std::shared_ptr<AssetBundleRequest> Start(std::shared_ptr<AssetBundle> bundle,
                                                     std::string name, std::string type);
    ~AssetBundleRequest() override;
    AssetBundleRequest(const AssetBundleRequest&) = delete;
    AssetBundleRequest& operator=(const AssetBundleRequest&) = delete;

    bool isDone() const override;
    // Blocks until the worker is through, then finishes here (tests; a loading screen that must
    // not show a half-loaded state).
    void WaitForCompletion();
    float progress() const override;
    // The asset once done; null before, or if the bundle has no such asset.
    std::shared_ptr<Object> asset() const;

private:
    AssetBundleRequest() = default;
    void Finish() const;

    std::shared_ptr<AssetBundle> m_bundle;
    std::string m_name;
    std::string m_type;
    bool m_onMainThread = false;
    std::thread m_worker;
    std::atomic<bool> m_workerDone{false};
    std::shared_ptr<Object> m_loaded;  // written by the worker before m_workerDone
    std::vector<std::pair<bool, std::string>> m_log;
    mutable bool m_finished = false;
    mutable std::shared_ptr<Object> m_asset;
};

}  // namespace lumora::engine
