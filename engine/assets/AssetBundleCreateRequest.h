#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/AsyncOperation.h"

namespace lumora::engine {

class AssetBundle;
class Engine;

// A bundle opening on a worker thread. isDone() and assetBundle() are read on the main thread;
// the first of them to see the worker finished claims the bundle's name there, so "already
// open" is decided in frame order. An Object, so scripts hold it, poll it and Yield on it.
class AssetBundleCreateRequest : public Object, public AsyncOperation {
public:
    static std::shared_ptr<AssetBundleCreateRequest> Start(std::vector<uint8_t> bytes,
                                                           Engine* templatesIn);
    ~AssetBundleCreateRequest() override;
    AssetBundleCreateRequest(const AssetBundleCreateRequest&) = delete;
    AssetBundleCreateRequest& operator=(const AssetBundleCreateRequest&) = delete;
    const char* TypeName() const override { return "AssetBundleCreateRequest"; }

    bool isDone() const override;
    // Blocks until the worker is through, then finishes here (tests; a loading screen that must
    // not show a half-loaded state).
    void WaitForCompletion();
    float progress() const override;
    // The opened bundle once done; null before, or if it did not open (logged).
    std::shared_ptr<AssetBundle> assetBundle() const;

private:
    AssetBundleCreateRequest() = default;
    void Finish() const;

    std::weak_ptr<Engine* const> m_engine;
    std::thread m_worker;
    std::atomic<bool> m_workerDone{false};
    std::atomic<float> m_progress{0.f};
    // Written by the worker before m_workerDone, read by the main thread after it.
    std::shared_ptr<AssetBundle> m_opened;
    std::string m_error;
    std::vector<std::pair<bool, std::string>> m_log;
    mutable bool m_finished = false;
    mutable std::shared_ptr<AssetBundle> m_bundle;
};

}  // namespace lumora::engine
