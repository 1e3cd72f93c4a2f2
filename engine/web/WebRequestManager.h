#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/web/WebRequest.h"

namespace lumora::engine {

class Console;
class WebWorker;

// Runs web requests: one libcurl multi handle on one worker thread (connections reused, HTTP
// keep-alive), file:// URLs read on the same thread. Finished requests wait in one small locked
// queue until the main thread calls DrainCompletions() (the engine does, in its routine step), so
// results are only ever observed on the main thread. The worker starts with the first request.
class WebRequestManager {
public:
    struct Options {
        int maxInFlight = 32;        // transfers running at once; the rest wait by priority
        int maxHostConnections = 8;  // per host, so a burst reuses connections
        long connectTimeoutMs = 30000;
        std::string userAgent = "Lumora/1.0";
    };

    explicit WebRequestManager(Console* console = nullptr);
    WebRequestManager(Console* console, Options options);
    // Stops the worker; requests still running complete at once with "Request aborted".
    ~WebRequestManager();
    WebRequestManager(const WebRequestManager&) = delete;
    WebRequestManager& operator=(const WebRequestManager&) = delete;

    std::shared_ptr<WebRequest> Get(std::string url,
                                    ThreadPriority priority = ThreadPriority::Normal);
    std::shared_ptr<WebRequest> Post(std::string url, const WWWForm& form,
                                     ThreadPriority priority = ThreadPriority::Normal);
    // A GET streamed into target.path (see WebRequest::FileTarget).
    std::shared_ptr<WebRequest> Download(std::string url, WebRequest::FileTarget target,
                                         ThreadPriority priority = ThreadPriority::Normal);
    // A download that the worker starts only once `previous` (a request of this manager) has
    // succeeded and passed its target's check; after any other end of `previous` it fails
    // without being sent. The worker starts it the moment `previous` ends, before the main
    // thread hears of that, so a chain of one request at a time waits for no hand-over.
    // A small body judged by a body check reaches its file just after the chained request
    // left: should that write fail, `previous` fails all the same (the chained one was sent).
    std::shared_ptr<WebRequest> DownloadAfter(const std::shared_ptr<WebRequest>& previous,
                                              std::string url, WebRequest::FileTarget target,
                                              ThreadPriority priority = ThreadPriority::Normal);
    // Starts the worker now rather than with the first request, so that its thread and libcurl
    // set themselves up while the caller does other start-up work.
    void StartWorker() { EnsureWorker(); }

    // Main thread: marks every request finished since the last drain as done and runs their
    // completion callbacks. Returns how many completed.
    size_t DrainCompletions();
    // Blocks until a completion is waiting to be drained, or the timeout passes (never a sleep of
    // fixed length: tests and the player's idle loop wait on this, then drain).
    bool WaitForCompletion(std::chrono::milliseconds timeout);
    // Started and not yet drained.
    size_t pendingCount() const;

    const Options& options() const { return m_options; }

private:
    friend class WebWorker;
    friend class WebRequest;

    void Submit(const std::shared_ptr<WebRequest>& r);
    void Wake();
    void EnsureWorker();

    Options m_options;
    Console* m_console;

    // Shared with the worker under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_completedCv;
    std::vector<std::shared_ptr<WebRequest>> m_submitted;
    std::vector<std::shared_ptr<WebRequest>> m_completed;
    bool m_stop = false;

    std::vector<std::shared_ptr<WebRequest>> m_draining;  // main thread scratch, reused
    std::atomic<size_t> m_outstanding{0};                 // submitted, not yet drained
    std::unique_ptr<WebWorker> m_worker;
    std::thread m_thread;
};

}  // namespace lumora::engine
