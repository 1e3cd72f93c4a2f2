#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/AsyncOperation.h"
#include "engine/web/WWWForm.h"

namespace lumora::engine {

class WebRequestManager;
class WebWorker;

// The engine's thread priorities, with the engine's values; a higher one is started first.
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// One HTTP(S) GET or form POST, or one file:// read, run by a WebRequestManager's worker (made
// by the manager: an engine's is Engine::web()).
// Created started; dropping the last handle aborts it (a request dies with the routine or
// component that held it). Its results become visible on the main thread when the manager drains
// its completions, and from then on never change. Awaitable in routines (an AsyncOperation).
class WebRequest : public AsyncOperation {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Sees a download's body as its file receives it, from the first byte (a kept head that is
    // continued is read back first), so that a check of the bytes needs no second read of the
    // file. Worker thread only.
    class BodyCheck {
    public:
        virtual ~BodyCheck() = default;
        virtual void Restart() = 0;  // the file starts over, empty
        virtual void Add(const char* data, size_t n) = 0;
        virtual bool Passed() = 0;  // the body is whole: whether it is the one wanted
    };

    // A GET whose body is streamed into a file instead of memory (bytes() stays empty).
    struct FileTarget {
        std::string path;  // the body; kept after a failure so a later request can resume it
        // What the body must be (the caller's name for it, e.g. its MD5): a kept body made for
        // another key is never resumed.
        std::string key;
        // Continue a kept body with Range, guarded by If-Range with the validator its first
        // answer carried; without one, or with resume off, the file starts over.
        bool resume = true;
        // Run on the worker once the body is whole in the file (a resumed head included):
        // whether it is the body wanted, so the main thread need not read it again. It must not
        // touch state shared with other threads. Its verdict is checked().
        std::function<bool(const std::string& path)> check;
        // Decides checked() instead of `check` when set.
        std::shared_ptr<BodyCheck> bodyCheck;
    };
    // The validators of a kept body live beside it under this name.
    static std::string ResumeInfoPath(const std::string& path) { return path + ".info"; }

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return m_url; }
    bool isPost() const { return m_post; }

    // Reordering works until the worker starts the request.
    ThreadPriority priority() const {
        return static_cast<ThreadPriority>(m_priority.load(std::memory_order_relaxed));
    }
    void setPriority(ThreadPriority p) {
        m_priority.store(static_cast<int>(p), std::memory_order_relaxed);
    }

    bool isDone() const override { return m_done.load(std::memory_order_acquire); }
    // Received / expected body bytes while running (0 while the size is unknown), 1 when done.
    float progress() const override;

    // Results read as empty until the request is done (the worker owns them until then).
    // Empty on success. HTTP failures read "404 Not Found"; transport failures carry libcurl's
    // text.
    const std::string& error() const { return isDone() ? m_error : EmptyText(); }
    bool succeeded() const { return isDone() && m_error.empty(); }
    // The body; empty until done and after any failure (a 404 page is not content).
    const std::vector<uint8_t>& bytes() const { return isDone() ? m_bytes : EmptyBytes(); }
    // The body as UTF-8 text (a leading BOM skipped); valid while the request lives.
    std::string_view text() const;
    // Body bytes received so far (live while running; kept after a failure). For a download to
    // a file: the bytes the file holds, a resumed head included.
    uint64_t bytesDownloaded() const { return m_received.load(std::memory_order_relaxed); }
    // Download to a file: the offset the transfer continued from (0: the whole body was sent),
    // and what happened to a resume attempt ("" when nothing notable), for the caller's log.
    uint64_t resumedFrom() const { return isDone() ? m_resumedFrom : 0; }
    const std::string& resumeNote() const { return isDone() ? m_resumeNote : EmptyText(); }
    bool isDownload() const { return !m_target.path.empty(); }
    // A download to a file that succeeded and whose target's check passed.
    bool checked() const { return succeeded() && m_checked; }
    const FileTarget& target() const { return m_target; }
    // The final HTTP status; 0 for file:// reads and for transport failures.
    long responseCode() const { return isDone() ? m_responseCode : 0; }
    const Headers& responseHeaders() const { return isDone() ? m_headers : EmptyHeaders(); }
    // Case-insensitive; empty when absent.
    std::string_view GetResponseHeader(std::string_view name) const;

    // Ends the transfer; the request completes with the error "Request aborted" on the next drain.
    void Abort();
    // Runs on the main thread when the request completes (at once if already done).
    void SetCompletionCallback(std::function<void(WebRequest&)> fn);

private:
    friend class WebRequestManager;
    friend class WebWorker;
    struct Token {};

public:
    WebRequest(Token, std::string url, bool post, std::string body, ThreadPriority priority);

private:
    void Complete();  // main thread, from the drain
    // Succeeded, and a download with a check passed it. Worker, or main thread once done.
    bool PassedCheck() const {
        return m_error.empty() && ((!m_target.check && !m_target.bodyCheck) || m_checked);
    }
    // The caller's handle: shares the request, and aborts it when the last copy goes while the
    // worker still holds it.
    static std::shared_ptr<WebRequest> MakeHandle(std::shared_ptr<WebRequest> inner);
    static const std::string& EmptyText();
    static const std::vector<uint8_t>& EmptyBytes();
    static const Headers& EmptyHeaders();

    // Set at creation.
    WebRequestManager* m_manager =
        nullptr;  // cleared when done; the manager outlives its open requests
    std::string m_url;
    std::string m_body;  // encoded form for a POST
    bool m_post;
    FileTarget m_target;  // empty path: the body is kept in memory
    std::atomic<int> m_priority;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_done{false};
    std::atomic<uint64_t> m_received{0};
    std::atomic<uint64_t> m_expected{0};
    std::weak_ptr<WebRequest> m_self;  // set at submit; main thread
    // Chained downloads: set before submit, then the worker's. Cleared once it is decided.
    std::shared_ptr<WebRequest> m_after;
    // Set by the worker once its outcome is final (before the main thread can see it done).
    std::atomic<bool> m_finished{false};

    // Written by the worker while in flight, read on the main thread only once done.
    std::string m_error;
    std::vector<uint8_t> m_bytes;
    long m_responseCode = 0;
    std::string m_reason;
    uint64_t m_resumedFrom = 0;
    std::string m_resumeNote;
    bool m_checked = false;
    Headers m_headers;

    std::function<void(WebRequest&)> m_onComplete;
};

}  // namespace lumora::engine
