#include "engine/web/WebRequestManager.h"

#include "engine/log/Console.h"
#include "engine/web/WebWorker.h"

namespace lumora::engine {

WebRequestManager::WebRequestManager(Console* console) : WebRequestManager(console, Options{}) {}

WebRequestManager::WebRequestManager(Console* console, Options options)
    : m_options(std::move(options)), m_console(console) {
    if (m_options.maxInFlight < 1) m_options.maxInFlight = 1;
    if (m_options.maxHostConnections < 1) m_options.maxHostConnections = 1;
    m_draining.reserve(64);
}

WebRequestManager::~WebRequestManager() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    std::vector<std::shared_ptr<WebRequest>> unfinished;
    if (m_worker) {
        m_worker->Wake();
        if (m_thread.joinable()) m_thread.join();
        unfinished = m_worker->TakeUnfinished();
        m_worker.reset();
    }
    for (auto& r : m_submitted) unfinished.push_back(std::move(r));
    // Finished but never drained: done with their results. No callbacks: the owner is going away.
    for (auto& r : m_completed) {
        r->m_onComplete = nullptr;
        r->Complete();
    }
    for (auto& r : unfinished) {
        r->m_error = "Request aborted";
        std::vector<uint8_t>().swap(r->m_bytes);
        r->m_onComplete = nullptr;
        r->Complete();
    }
}

std::shared_ptr<WebRequest> WebRequestManager::Get(std::string url, ThreadPriority priority) {
    auto r = std::make_shared<WebRequest>(WebRequest::Token{}, std::move(url), false, std::string(),
                                          priority);
    Submit(r);
    return WebRequest::MakeHandle(std::move(r));
}

std::shared_ptr<WebRequest> WebRequestManager::Post(std::string url, const WWWForm& form,
                                                    ThreadPriority priority) {
    auto r = std::make_shared<WebRequest>(WebRequest::Token{}, std::move(url), true, form.Encode(),
                                          priority);
    Submit(r);
    return WebRequest::MakeHandle(std::move(r));
}

std::shared_ptr<WebRequest> WebRequestManager::Download(std::string url,
                                                        WebRequest::FileTarget target,
                                                        ThreadPriority priority) {
    auto r = std::make_shared<WebRequest>(WebRequest::Token{}, std::move(url), false, std::string(),
                                          priority);
    r->m_target = std::move(target);
    Submit(r);
    return WebRequest::MakeHandle(std::move(r));
}

std::shared_ptr<WebRequest> WebRequestManager::DownloadAfter(
    const std::shared_ptr<WebRequest>& previous, std::string url, WebRequest::FileTarget target,
    ThreadPriority priority) {
    auto r = std::make_shared<WebRequest>(WebRequest::Token{}, std::move(url), false, std::string(),
                                          priority);
    r->m_target = std::move(target);
    if (previous) {
        r->m_after = previous->m_self.lock();
        // Already drained: its outcome is known here.
        if (!r->m_after && !(previous->succeeded() && previous->PassedCheck())) {
            r->m_error = "not started: the request it follows failed";
            r->Complete();
            return WebRequest::MakeHandle(std::move(r));
        }
    }
    Submit(r);
    return WebRequest::MakeHandle(std::move(r));
}

void WebRequestManager::EnsureWorker() {
    if (m_worker) return;
    m_worker = std::make_unique<WebWorker>(*this);
    m_thread = std::thread([w = m_worker.get()] { w->Run(); });
}

void WebRequestManager::Submit(const std::shared_ptr<WebRequest>& r) {
    r->m_manager = this;
    r->m_self = r;
    m_outstanding.fetch_add(1, std::memory_order_relaxed);
    EnsureWorker();
    {
        std::lock_guard lock(m_mutex);
        m_submitted.push_back(r);
    }
    // A chained request wakes the worker too: it opens the file and sets up the transfer while
    // the server answers the request before it. Taken in only when that answer has arrived,
    // both were on the chain's path between one answer and the next request.
    m_worker->Wake();
}

void WebRequestManager::Wake() {
    if (m_worker) m_worker->Wake();
}

size_t WebRequestManager::DrainCompletions() {
    // A completion callback that drains again would pull the list from under this loop.
    if (!m_draining.empty()) return 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_completed.empty()) return 0;
        m_draining.swap(m_completed);
    }
    size_t n = m_draining.size();
    m_outstanding.fetch_sub(n, std::memory_order_relaxed);
    // Failures are the caller's to report (the shell logs the request's error in its own words).
    for (auto& r : m_draining) r->Complete();
    m_draining.clear();
    return n;
}

bool WebRequestManager::WaitForCompletion(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_completedCv.wait_for(lock, timeout, [this] { return !m_completed.empty(); });
}

size_t WebRequestManager::pendingCount() const {
    return m_outstanding.load(std::memory_order_relaxed);
}

}  // namespace lumora::engine
