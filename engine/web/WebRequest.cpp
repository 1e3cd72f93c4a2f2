/*
 * Holds the main thread's side of a request: handles, result access, abort and completion. Results
 * stay hidden until Complete stores the done flag with release order, which pairs with the acquire
 * load in isDone.
 */
#include "engine/web/WebRequest.h"

#include <strings.h>

#include <algorithm>

#include "engine/web/WebRequestManager.h"

namespace lumora::engine {

WebRequest::WebRequest(Token, std::string url, bool post, std::string body, ThreadPriority priority)
    : m_url(std::move(url)),
      m_body(std::move(body)),
      m_post(post),
      m_priority(static_cast<int>(priority)) {}

WebRequest::~WebRequest() = default;

// The handle has its own reference count over the same object. Its deleter does not delete: it
// aborts and drops the inner reference, so the object lives on while another inner reference
// remains.
std::shared_ptr<WebRequest> WebRequest::MakeHandle(std::shared_ptr<WebRequest> inner) {
    WebRequest* raw = inner.get();
    return std::shared_ptr<WebRequest>(raw, [keep = std::move(inner)](WebRequest* r) mutable {
        r->Abort();
        keep.reset();
    });
}

float WebRequest::progress() const {
    if (isDone()) return 1.f;
    uint64_t expected = m_expected.load(std::memory_order_relaxed);
    if (expected == 0) return 0.f;
    double p = static_cast<double>(m_received.load(std::memory_order_relaxed)) /
               static_cast<double>(expected);
    // Never 1 before the request is done: a routine polling progress must not move on early.
    return static_cast<float>(std::min(p, 0.999));
}

// The accessors return references, so the empty values must be statics that outlive the call.
const std::string& WebRequest::EmptyText() {
    static const std::string e;
    return e;
}
const std::vector<uint8_t>& WebRequest::EmptyBytes() {
    static const std::vector<uint8_t> e;
    return e;
}
const WebRequest::Headers& WebRequest::EmptyHeaders() {
    static const Headers e;
    return e;
}

std::string_view WebRequest::text() const {
    if (!isDone()) return {};
    std::string_view s(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size());
    if (s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    return s;
}

std::string_view WebRequest::GetResponseHeader(std::string_view name) const {
    for (auto& [k, v] : responseHeaders())
        if (k.size() == name.size() && strncasecmp(k.data(), name.data(), name.size()) == 0)
            return v;
    return {};
}

void WebRequest::Abort() {
    if (isDone()) return;
    // Stored before the wake-up, so that the flag is already set when the manager is woken.
    m_abort.store(true, std::memory_order_relaxed);
    if (m_manager) m_manager->Wake();
}

void WebRequest::SetCompletionCallback(std::function<void(WebRequest&)> fn) {
    if (isDone()) {
        if (fn) fn(*this);
        return;
    }
    m_onComplete = std::move(fn);
}

// The done flag is set before the callback runs, so the callback can read the results.
void WebRequest::Complete() {
    m_manager = nullptr;
    m_done.store(true, std::memory_order_release);
    if (auto fn = std::move(m_onComplete)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        m_onComplete = nullptr;
        fn(*this);
    }
}

}  // namespace lumora::engine
