#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/web/FileSink.h"

namespace lumora::engine {

class WebRequest;
class WebRequestManager;

// The manager's worker thread: the libcurl multi loop and file:// reads. Internal to engine/web.
class WebWorker {
public:
    explicit WebWorker(WebRequestManager& owner);
    ~WebWorker();

    void Run();   // the thread body, until the manager stops it
    void Wake();  // any thread
    // After Run returned: every request the worker still held, unfinished.
    std::vector<std::shared_ptr<WebRequest>> TakeUnfinished();

private:
    struct Transfer {
        std::shared_ptr<WebRequest> req;
        CURL* easy = nullptr;
        std::string url;  // as sent
        char errbuf[CURL_ERROR_SIZE] = {};
        bool statusSeen = false;
        std::unique_ptr<FileSink> sink;  // a download to a file
        curl_slist* headers = nullptr;   // the shared headers plus If-Range, for a resume
        bool restart = false;            // the answer cannot continue the kept body
        bool restarted = false;
        ~Transfer() { curl_slist_free_all(headers); }
    };

    // Starts what may start; the count of transfers started. m_limitReached tells whether
    // startable requests were left waiting for room.
    int StartDue(std::vector<std::shared_ptr<WebRequest>>& finished);
    void StartHttp(const std::shared_ptr<WebRequest>& r,
                   std::vector<std::shared_ptr<WebRequest>>& finished);
    // The transfer of a request, its file open and its handle set, not yet started; null after
    // a failure (then finished).
    std::unique_ptr<Transfer> Prepare(const std::shared_ptr<WebRequest>& r,
                                      std::vector<std::shared_ptr<WebRequest>>& finished);
    void Launch(std::unique_ptr<Transfer> t, std::vector<std::shared_ptr<WebRequest>>& finished);
    // Chained downloads whose request is still running get their transfer prepared; those whose
    // request ended are started or failed. The count started.
    int StartPrepared(std::vector<std::shared_ptr<WebRequest>>& finished);
    void ReadFile(WebRequest& r);
    void Configure(Transfer& t);
    // false when the transfer was started again (a resume the server could not continue).
    bool Finish(Transfer* t, CURLcode result);
    static bool BeginFile(Transfer& t);
    void WriteFileTarget(WebRequest& r);
    // The target's check on a body that arrived whole.
    static void RunCheck(WebRequest& r);
    // Writes out and closes the files whose body was judged as it arrived (m_closing).
    void CloseHeld();
    // Before a file is opened again: a held body of the same path is written out first.
    void WriteHeldBefore(const std::string& path);
    void DropAborted(std::vector<std::shared_ptr<WebRequest>>& finished);
    CURL* TakeHandle();
    void ReturnHandle(CURL* h);

    static void Fail(WebRequest& r, std::string error);
    static size_t OnBody(char* data, size_t size, size_t n, void* user);
    static size_t OnHeader(char* data, size_t size, size_t n, void* user);

    // libcurl is set up on the worker's own thread (OpenSSL's start-up is a few milliseconds),
    // not on the thread that starts it; Wake reaches the multi handle once this is set.
    void Init();

    WebRequestManager& m_owner;
    CURLM* m_multi = nullptr;
    std::atomic<bool> m_ready{false};
    curl_slist* m_headers = nullptr;
    std::vector<std::shared_ptr<WebRequest>> m_pending;  // not started, in arrival order
    std::vector<std::unique_ptr<Transfer>> m_active;
    // Chained downloads prepared while the request they follow runs: their file is opened off
    // the chain's path.
    std::vector<std::unique_ptr<Transfer>> m_prepared;
    std::vector<CURL*> m_idleHandles;
    std::vector<std::shared_ptr<WebRequest>> m_incoming;  // swapped with the submit queue
    // Finished downloads whose whole body is still held by their sink: written out once what is
    // chained after them has been sent, before the main thread hears of them.
    std::vector<std::pair<std::unique_ptr<FileSink>, WebRequest*>> m_closing;
    bool m_limitReached = false;
};

}  // namespace lumora::engine
