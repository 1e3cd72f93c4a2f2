/*
 * Opens a bundle on a worker thread and hands it to whichever caller first observes the finished
 * worker. The worker writes the opened bundle, its error and its captured log, then raises
 * m_workerDone; Finish() reads them after that flag, once, and publishes m_bundle. The getters go
 * through Finish(), so polling is what drives completion.
 */
#include "engine/assets/AssetBundleCreateRequest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLog.h"
#include "engine/assets/AssetWorkers.h"
#include "engine/core/Engine.h"

namespace lumora::engine {

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Start(
    std::vector<uint8_t> bytes, Engine* templatesIn) {
    std::shared_ptr<AssetBundleCreateRequest> req(new AssetBundleCreateRequest());
    // Held weakly, so a pending request does not keep the engine's lifetime token alive.
    if (templatesIn) req->m_engine = templatesIn->lifetime();
    auto data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    AssetBundleCreateRequest* self = req.get();  // the destructor joins, so the worker may use it
    AssetWorkers::Begin();
    req->m_worker = std::thread([self, data]() mutable {
        AssetLogCapture capture;
        self->m_progress.store(0.1f);
        self->m_opened = AssetBundle::Open(std::move(data), self->m_error);
        self->m_log = capture.Take();
        self->m_progress.store(0.9f);
        // Set after the results: moving it above m_opened or m_log would let Finish() read them
        // while they are still being written.
        self->m_workerDone.store(true, std::memory_order_release);
        AssetWorkers::End();
    });
    return req;
}

AssetBundleCreateRequest::~AssetBundleCreateRequest() {
    if (m_worker.joinable()) m_worker.join();
}

void AssetBundleCreateRequest::Finish() const {
    if (m_finished || !m_workerDone.load(std::memory_order_acquire)) return;
    m_finished = true;
    AssetLogCapture::Flush(m_log);
    if (!m_opened) {
        AssetLogError("AssetBundle.LoadFromMemoryAsync: " + m_error);
        return;
    }
    // A refused registration still counts as done, with m_bundle left null.
    if (!m_opened->Register()) return;
    m_opened->m_engine = m_engine;
    m_bundle = m_opened;
}

void AssetBundleCreateRequest::WaitForCompletion() {
    if (m_worker.joinable()) m_worker.join();
    Finish();
}

bool AssetBundleCreateRequest::isDone() const {
    Finish();
    return m_finished;
}

float AssetBundleCreateRequest::progress() const {
    Finish();
    return m_finished ? 1.f : m_progress.load();
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() const {
    Finish();
    return m_bundle;
}

}  // namespace lumora::engine
