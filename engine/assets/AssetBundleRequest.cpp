/*
 * Loads one or several assets of a bundle, split between a worker thread and the thread that
 * polls. Start() and StartAll() build the item list, Launch() decides per item where it is made
 * and starts a worker if some item needs one, and Finish() collects the results. The worker fills
 * m_loaded by item index and then sets m_workerDone; Finish() reads those slots after seeing the
 * flag, so no lock is needed.
 */
#include "engine/assets/AssetBundleRequest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLog.h"
#include "engine/assets/AssetWorkers.h"

namespace lumora::engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(std::shared_ptr<AssetBundle> bundle,
                                                              std::string name, std::string type) {
    std::shared_ptr<AssetBundleRequest> req(new AssetBundleRequest());
    req->m_bundle = std::move(bundle);
    // A name the bundle lacks still makes a request, which finishes with no asset.
    req->m_items.push_back({std::move(name), std::move(type), false});
    return Launch(std::move(req));
}

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::StartAll(
    std::shared_ptr<AssetBundle> bundle, std::string type) {
    std::shared_ptr<AssetBundleRequest> req(new AssetBundleRequest());
    req->m_bundle = std::move(bundle);
    // A null or unloaded bundle leaves the list empty, so the request is done at the first poll,
    // with no assets.
    if (req->m_bundle && !req->m_bundle->isUnloaded()) {
        const bool any = type.empty() || type == "Object";
        for (const AssetRecord& r : req->m_bundle->manifest().assets)
            if (r.type != "Scene" && (any || r.type == type))
                req->m_items.push_back({r.name, r.type, false});
    }
    return Launch(std::move(req));
}

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Launch(
    std::shared_ptr<AssetBundleRequest> req) {
    // Sized before the thread starts, so the worker assigns into existing slots and the vector
    // never reallocates under it.
    req->m_loaded.resize(req->m_items.size());
    for (Item& item : req->m_items) {
        const AssetRecord* r =
            req->m_bundle ? req->m_bundle->FindRecord(item.name, item.type) : nullptr;
        // Nothing to decode off the main thread: the result is made when first observed.
        item.onMainThread = !r || r->type == "GameObject" || r->type == "Scene";
        if (!item.onMainThread) ++req->m_workerItems;
    }
    // With no thread to wait for, the flag is set here and the first Finish() does all the work.
    // An empty item list therefore never reaches the division in progress().
    if (req->m_workerItems == 0) {
        req->m_workerDone.store(true);
        return req;
    }
    AssetBundleRequest* self = req.get();  // the destructor joins, so the worker may use it
    AssetWorkers::Begin();
    req->m_worker = std::thread([self] {
        AssetLogCapture capture;
        for (size_t i = 0; i < self->m_items.size(); ++i) {
            const Item& item = self->m_items[i];
            if (item.onMainThread) continue;
            self->m_loaded[i] = self->m_bundle->LoadAsset(item.name, item.type);
            // Counts attempts, so a failed decode advances the progress too.
            self->m_decoded.fetch_add(1, std::memory_order_release);
        }
        self->m_log = capture.Take();
        self->m_workerDone.store(true, std::memory_order_release);
        AssetWorkers::End();
    });
    return req;
}

AssetBundleRequest::~AssetBundleRequest() {
    if (m_worker.joinable()) m_worker.join();
}

void AssetBundleRequest::Finish() const {
    if (m_finished || !m_workerDone.load(std::memory_order_acquire)) return;
    m_finished = true;
    AssetLogCapture::Flush(m_log);
    // Walking by index keeps the request's order although worker and main-thread results mix; null
    // results are dropped, so m_assets may be shorter than m_items.
    for (size_t i = 0; i < m_items.size(); ++i) {
        std::shared_ptr<Object> obj = m_loaded[i];
        if (m_items[i].onMainThread && m_bundle)
            obj = m_bundle->LoadAsset(m_items[i].name, m_items[i].type);
        if (obj) m_assets.push_back(std::move(obj));
    }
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
    // With four items, one of them a GameObject, two decoded give 2 / 4 = 0.5, and the value tops
    // out at 0.75 until Finish() makes it 1.
    if (m_finished) return 1.f;
    // Main-thread items are made in the finishing step, so they count at the end.
    return static_cast<float>(m_decoded.load(std::memory_order_acquire)) /
           static_cast<float>(m_items.size());
}

std::shared_ptr<Object> AssetBundleRequest::asset() const {
    Finish();
    return m_assets.empty() ? nullptr : m_assets.front();
}

std::vector<std::shared_ptr<Object>> AssetBundleRequest::allAssets() const {
    Finish();
    return m_assets;
}

}  // namespace lumora::engine
