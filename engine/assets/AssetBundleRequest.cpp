#include "engine/assets/AssetBundleRequest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLog.h"

namespace lumora::engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(std::shared_ptr<AssetBundle> bundle,
                                                              std::string name, std::string type) {
    std::shared_ptr<AssetBundleRequest> req(new AssetBundleRequest());
    req->m_bundle = std::move(bundle);
    req->m_name = std::move(name);
    req->m_type = std::move(type);
    const AssetRecord* r =
        req->m_bundle ? req->m_bundle->FindRecord(req->m_name, req->m_type) : nullptr;
    if (!r || r->type == "GameObject" || r->type == "Scene") {
        // Nothing to decode off the main thread: the result is made when first observed.
        req->m_onMainThread = true;
        req->m_workerDone.store(true);
        return req;
    }
    AssetBundleRequest* self = req.get();  // the destructor joins, so the worker may use it
    req->m_worker = std::thread([self] {
        AssetLogCapture capture;
        self->m_loaded = self->m_bundle->LoadAsset(self->m_name, self->m_type);
        self->m_log = capture.Take();
        self->m_workerDone.store(true, std::memory_order_release);
    });
    return req;
}

AssetBundleRequest::~AssetBundleRequest() {
    if (m_worker.joinable()) m_worker.join();
}

void AssetBundleRequest::Finish() const {
    if (m_finished || !m_workerDone.load(std::memory_order_acquire)) return;
    m_finished = true;
    if (m_onMainThread) {
        m_asset = m_bundle ? m_bundle->LoadAsset(m_name, m_type) : nullptr;
        return;
    }
    AssetLogCapture::Flush(m_log);
    m_asset = m_loaded;
}

void AssetBundleRequest::WaitForCompletion() {
    if (m_worker.joinable()) m_worker.join();
    Finish();
}

bool AssetBundleRequest::isDone() const {
    Finish();
    return m_finished;
}

float AssetBundleRequest::progress() const {
    Finish();
    return m_finished ? 1.f : 0.f;
}

std::shared_ptr<Object> AssetBundleRequest::asset() const {
    Finish();
    return m_asset;
}

}  // namespace lumora::engine
