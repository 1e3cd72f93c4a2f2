/*
 * Wraps a web request, possibly null, so that scripts can wait on it and read its outcome. The
 * getters ask the request at each call and keep no copy, so values read before isDone may still
 * change.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/reflect/Value.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/web/WebRequest.h"

namespace lumora {

// A started web request as scripts hold it (what ExWWW.WWW returns): its state and results.
class WWW : public engine::Object, public engine::AsyncOperation {
public:
    explicit WWW(std::shared_ptr<engine::WebRequest> request) : m_request(std::move(request)) {}
    const char* TypeName() const override { return "WWW"; }

    // A null request counts as done with full progress, so a waiter is not held forever; error
    // then says "no request".
    bool isDone() const override { return !m_request || m_request->isDone(); }
    float progress() const override { return m_request ? m_request->progress() : 1.f; }
    std::string url() const { return m_request ? m_request->url() : std::string(); }
    // "" on success.
    std::string error() const { return m_request ? m_request->error() : std::string("no request"); }
    std::string text() const { return m_request ? std::string(m_request->text()) : std::string(); }
    engine::Bytes bytes() const { return m_request ? m_request->bytes() : engine::Bytes(); }
    int64_t bytesDownloaded() const {
        return m_request ? static_cast<int64_t>(m_request->bytesDownloaded()) : 0;
    }
    // Aborts only a running request. The pointer is kept, so the getters still work afterwards.
    void Dispose() {
        if (m_request && !m_request->isDone()) m_request->Abort();
    }

    const std::shared_ptr<engine::WebRequest>& request() const { return m_request; }

private:
    std::shared_ptr<engine::WebRequest> m_request;
};

}  // namespace lumora
