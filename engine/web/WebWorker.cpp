#include "engine/web/WebWorker.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/web/FileUrl.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebRequestManager.h"

namespace lumora::engine {

namespace {
constexpr const char* kAborted = "Request aborted";
// A server's Content-Length only guides the first reservation; a lying one cannot make us
// allocate more than this up front.
constexpr uint64_t kMaxReserve = 64ull << 20;

// Fallback for answers whose status line carries no reason text, as in HTTP/2. A code outside this
// table gives an empty string, so the error is then the bare number, such as "418".
const char* StandardReason(long code) {
    switch (code) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

// Returns a view into the caller's buffer, so it must not outlive it. Line ends are cut from the
// back because libcurl hands over header lines with their CR LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Runs on the thread that creates the worker. The multi handle is left to Init on the worker's own
// thread, so that its set-up costs the caller nothing.
WebWorker::WebWorker(WebRequestManager& owner) : m_owner(owner) {
    // No "Expect: 100-continue" round trip before a form body.
    m_headers = curl_slist_append(nullptr, "Expect:");
    m_pending.reserve(64);
    m_incoming.reserve(64);
}

// The manager joins the thread before this runs. Easy handles leave the multi handle before it is
// cleaned up, and the shared header list goes last because handles may still point to it.
WebWorker::~WebWorker() {
    for (auto& t : m_active) {
        curl_multi_remove_handle(m_multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    for (auto& t : m_prepared) curl_easy_cleanup(t->easy);
    for (CURL* h : m_idleHandles) curl_easy_cleanup(h);
    if (m_multi) curl_multi_cleanup(m_multi);
    curl_slist_free_all(m_headers);
}

// A non-empty m_error is what marks a request as failed. The swap gives the body's memory back,
// which clear() would keep. The finished flag is left to the callers.
void WebWorker::Fail(WebRequest& r, std::string error) {
    r.m_error = std::move(error);
    std::vector<uint8_t>().swap(r.m_bytes);
}

void WebWorker::Init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
    if (m_multi) {
        curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS,
                          static_cast<long>(m_owner.options().maxHostConnections));
        // The connection cache holds at least 8 even for a small limit: maxInFlight 2 gives 8,
        // maxInFlight 32 gives 32.
        curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS,
                          static_cast<long>(std::max(m_owner.options().maxInFlight, 8)));
    }
    // Released after m_multi is set, so a thread that sees the flag in Wake also sees the pointer.
    m_ready.store(true, std::memory_order_release);
}

// Callable from other threads. libcurl remembers a wake-up until the next poll, so one that
// arrives between the look at the queue and the poll is not lost.
void WebWorker::Wake() {
    // Before Init there is nothing to wake: the loop looks at the queue and the stop flag first.
    if (m_ready.load(std::memory_order_acquire) && m_multi) curl_multi_wakeup(m_multi);
}

void WebWorker::Run() {
    Init();
    std::vector<std::shared_ptr<WebRequest>> finished;
    finished.reserve(64);
    for (;;) {
        {
            // The stop flag is read before the queue is taken: requests still in m_submitted then
            // stay with the manager, whose destructor completes them. Leaving here also means that
            // `finished` and m_incoming are empty, so no request is lost in them.
            std::lock_guard lock(m_owner.m_mutex);
            if (m_owner.m_stop) break;
            // Swapping with an empty vector keeps the lock short and lets both sides reuse their
            // buffers.
            m_incoming.swap(m_owner.m_submitted);
        }
        for (auto& r : m_incoming) m_pending.push_back(std::move(r));
        m_incoming.clear();

        DropAborted(finished);
        StartDue(finished);

        int running = 0;
        if (!m_active.empty()) curl_multi_perform(m_multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            // The pointer was stored by Configure. It stays valid while m_active grows or shrinks
            // because the list holds unique_ptrs.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            // False means the transfer was added again for a second try and stays active. The
            // result is passed by value because Finish removes the handle, after which libcurl's
            // message may no longer be read.
            if (!Finish(t, msg->data.result)) continue;
            // The request is moved out before its Transfer is erased. `finished` now keeps it
            // alive, which m_closing relies on, as it holds a plain pointer to it.
            finished.push_back(std::move(t->req));
            auto it = std::find_if(m_active.begin(), m_active.end(),
                                   [t](auto& p) { return p.get() == t; });
            if (it != m_active.end()) m_active.erase(it);
        }

        bool performed = false;
        if (!finished.empty()) {
            // Set before the next StartDue, which reads this flag to decide whether a chained
            // request may go.
            for (auto& r : finished) r->m_finished.store(true, std::memory_order_release);
            // Requests chained after these go out now, before the main thread hears of them
            // (they were submitted without waking this thread).
            {
                std::lock_guard lock(m_owner.m_mutex);
                m_incoming.swap(m_owner.m_submitted);
            }
            for (auto& r : m_incoming) m_pending.push_back(std::move(r));
            m_incoming.clear();
            // StartDue may append to `finished` as well, with file reads and failures; those are
            // published in this same pass.
            if ((!m_pending.empty() || !m_prepared.empty()) && StartDue(finished) > 0) {
                curl_multi_perform(m_multi, &running);
                // That call may have ended a transfer: its message is read before any wait.
                performed = true;
            }
            // With the next request on its way, the small bodies just judged reach their files.
            CloseHeld();
            {
                // Comes after CloseHeld because the main thread may look at the file and the error
                // as soon as the request is in this list, and a failed write must be recorded by
                // then.
                std::lock_guard lock(m_owner.m_mutex);
                for (auto& r : finished) m_owner.m_completed.push_back(std::move(r));
            }
            m_owner.m_completedCv.notify_all();
            finished.clear();
        }

        // Room freed above: start the next ones before waiting.
        if (performed) continue;
        // StartDue stopped at the limit, and transfers have ended since. With a limit of 32 and 31
        // now active, polling here could leave a waiting request idle for up to a second.
        if (m_limitReached && static_cast<int>(m_active.size()) < m_owner.options().maxInFlight)
            continue;
        // The second is an upper bound: socket activity or Wake ends the wait earlier.
        curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
}

// Starts what may start now: prepared transfers first, then pending requests. Returns how many
// network starts were made, which tells Run whether libcurl needs another call; file reads are not
// counted.
int WebWorker::StartDue(std::vector<std::shared_ptr<WebRequest>>& finished) {
    const int limit = m_owner.options().maxInFlight;
    m_limitReached = false;
    int started = m_prepared.empty() ? 0 : StartPrepared(finished);
    // A chained download whose request still runs gets its file opened and its handle set now,
    // off the chain's path (not when both write one file).
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const auto& after = (*it)->m_after;
        if (after && !after->m_finished.load(std::memory_order_acquire) &&
            !IsFileUrl((*it)->m_url) && (*it)->isDownload() &&
            (*it)->m_target.path != after->m_target.path) {
            // Moved out before the erase destroys the slot. If Prepare fails, it has already put
            // the request in `finished`, so there is nothing to keep here.
            std::shared_ptr<WebRequest> r = std::move(*it);
            it = m_pending.erase(it);
            if (auto t = Prepare(r, finished)) m_prepared.push_back(std::move(t));
        } else {
            ++it;
        }
    }
    for (;;) {
        // Highest priority first, arrival order among equals; a chained request once the one
        // it follows has ended.
        auto best = m_pending.end();
        // The list is scanned afresh for each start, so a priority changed while a request waits
        // still counts. The strict comparison keeps the earlier one among equals: with priorities
        // 1, 2, 2 the second entry is taken.
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            if ((*it)->m_after && !(*it)->m_after->m_finished.load(std::memory_order_acquire))
                continue;
            if (best == m_pending.end() || (*it)->m_priority.load(std::memory_order_relaxed) >
                                               (*best)->m_priority.load(std::memory_order_relaxed))
                best = it;
        }
        if (best == m_pending.end()) return started;
        // Moving m_after out drops the link to the earlier request, so a long chain does not keep
        // its finished members alive.
        if (auto after = std::move((*best)->m_after); after && !after->PassedCheck()) {
            std::shared_ptr<WebRequest> r = std::move(*best);
            m_pending.erase(best);
            Fail(*r, "not started: the request it follows failed");
            // What is chained after it is decided in this pass.
            r->m_finished.store(true, std::memory_order_release);
            finished.push_back(std::move(r));
            continue;
        }
        bool file = IsFileUrl((*best)->m_url);
        // The limit counts network transfers, so a file read passes it when its turn comes. A
        // network request that meets the limit ends the pass, and those ranked behind it wait too.
        if (!file && static_cast<int>(m_active.size()) >= limit) {
            m_limitReached = true;
            return started;
        }
        std::shared_ptr<WebRequest> r = std::move(*best);
        m_pending.erase(best);
        if (file) {
            ReadFile(*r);
            if (r->isDownload() && r->m_error.empty()) WriteFileTarget(*r);
            // Set after the file is written and checked, since the flag lets chained requests
            // judge the outcome.
            r->m_finished.store(true, std::memory_order_release);
            finished.push_back(std::move(r));
        } else {
            StartHttp(r, finished);
            ++started;
        }
    }
}

// Reuses the handle returned last, or makes a new one, which may be null; Prepare tests for that.
CURL* WebWorker::TakeHandle() {
    if (m_idleHandles.empty()) return curl_easy_init();
    CURL* h = m_idleHandles.back();
    m_idleHandles.pop_back();
    // Reset here, as the next transfer is prepared, rather than when the last one ended: a
    // chain's handle is returned between one answer and the next request.
    curl_easy_reset(h);
    return h;
}

// The handle must already be out of the multi handle. It keeps its old options until TakeHandle
// resets it.
void WebWorker::ReturnHandle(CURL* h) {
    m_idleHandles.push_back(h);
}

// Does all that can be done before sending: handle, file and options, but not the hand-over to
// libcurl. A null result means the request has already failed and is in `finished`, so callers
// just drop it.
std::unique_ptr<WebWorker::Transfer> WebWorker::Prepare(
    const std::shared_ptr<WebRequest>& r, std::vector<std::shared_ptr<WebRequest>>& finished) {
    auto fail = [&](CURL* e, const std::string& error) {
        if (e) ReturnHandle(e);
        Fail(*r, error);
        r->m_finished.store(true, std::memory_order_release);
        finished.push_back(r);
        return nullptr;
    };
    CURL* e = TakeHandle();
    if (!e || !m_multi) return fail(e, "cannot create a transfer");
    auto t = std::make_unique<Transfer>();
    t->req = r;
    t->easy = e;
    if (r->isDownload()) {
        // An earlier body for the same path may still be held in memory. It must be written first,
        // or it would later replace what this transfer writes.
        WriteHeldBefore(r->m_target.path);
        t->sink = std::make_unique<FileSink>();
        std::string error;
        if (!t->sink->Open(r->m_target, error)) return fail(e, "cannot write " + error);
    }
    // Comes after Open because the Range header depends on the offset the sink found.
    Configure(*t);
    return t;
}

// Takes over the transfer and hands it to libcurl. If that is refused, the request ends here with
// an error and does not enter m_active.
void WebWorker::Launch(std::unique_ptr<Transfer> t,
                       std::vector<std::shared_ptr<WebRequest>>& finished) {
    if (curl_multi_add_handle(m_multi, t->easy) != CURLM_OK) {
        ReturnHandle(t->easy);
        std::string ignored;
        if (t->sink) t->sink->Close(false, ignored);
        Fail(*t->req, "cannot start the transfer");
        t->req->m_finished.store(true, std::memory_order_release);
        finished.push_back(std::move(t->req));
        return;
    }
    m_active.push_back(std::move(t));
}

void WebWorker::StartHttp(const std::shared_ptr<WebRequest>& r,
                          std::vector<std::shared_ptr<WebRequest>>& finished) {
    if (auto t = Prepare(r, finished)) Launch(std::move(t), finished);
}

// Entries get into m_prepared solely through StartDue, which picks downloads with a request to
// follow, so m_after and the sink are used here without a null test.
int WebWorker::StartPrepared(std::vector<std::shared_ptr<WebRequest>>& finished) {
    int started = 0;
    for (auto it = m_prepared.begin(); it != m_prepared.end();) {
        Transfer& t = **it;
        const auto& after = t.req->m_after;
        if (!after->m_finished.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        if (after->PassedCheck()) {
            if (static_cast<int>(m_active.size()) >= m_owner.options().maxInFlight) {
                // The transfer stays prepared, and the flag makes Run come back as soon as there
                // is room.
                m_limitReached = true;
                ++it;
                continue;
            }
            t.req->m_after.reset();
            Launch(std::move(*it), finished);
            ++started;
        } else {
            std::string ignored;
            t.sink->Close(false, ignored);
            ReturnHandle(t.easy);
            Fail(*t.req, "not started: the request it follows failed");
            t.req->m_after.reset();
            t.req->m_finished.store(true, std::memory_order_release);
            finished.push_back(std::move(t.req));
        }
        // Both branches above have emptied this slot: the transfer was either moved into Launch or
        // stripped of its request.
        it = m_prepared.erase(it);
    }
    return started;
}

// Runs for a fresh handle and again when Finish restarts a transfer. The second time the handle
// has not been reset, so options left from the first try must be replaced here.
void WebWorker::Configure(Transfer& t) {
    const std::shared_ptr<WebRequest>& r = t.req;
    CURL* e = t.easy;
    const auto& opt = m_owner.options();
    t.url = EscapeHttpUrl(r->m_url);
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    // The handle keeps the address of this Transfer, its URL and its error buffer, so the Transfer
    // must not move while the handle is in use.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebWorker::OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebWorker::OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
    // Keeps libcurl from using signals for timeouts, as they would affect the whole process and
    // not just this thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Network URLs only: a server's redirect must never reach local files.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, opt.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_USERAGENT, opt.userAgent.c_str());
    curl_slist_free_all(t.headers);
    t.headers = nullptr;
    // Clears the range of a first try, which would otherwise ask for part of the body again after
    // a restart.
    curl_easy_setopt(e, CURLOPT_RANGE, nullptr);
    // With 1000 bytes kept, the range "1000-" asks for the rest. If-Range makes a server send the
    // whole body instead when the file has changed since.
    if (t.sink && t.sink->offset() > 0) {
        const std::string range = std::to_string(t.sink->offset()) + "-";
        curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());  // copied by libcurl
        // This list replaces the shared one, so the empty Expect header has to be repeated in it.
        t.headers = curl_slist_append(nullptr, "Expect:");
        t.headers = curl_slist_append(t.headers, ("If-Range: " + t.sink->ifRange()).c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers ? t.headers : m_headers);
    if (r->m_post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy the data, so
        // m_body must stay unchanged until the transfer ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->m_body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r->m_body.data());
    }
}

// Lets the sink judge the answer's status and headers once, before the first body byte. False
// means the kept part cannot be continued and the transfer must end so that Finish can restart it.
bool WebWorker::BeginFile(Transfer& t) {
    WebRequest& r = *t.req;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    std::string note;
    const FileSink::Verdict v = t.sink->Begin(code, r.m_headers, note);
    if (!note.empty()) r.m_resumeNote = note;
    if (v == FileSink::Verdict::Restart) {
        t.restart = true;
        return false;
    }
    if (v == FileSink::Verdict::Write) {
        r.m_resumedFrom = t.sink->offset();
        // Progress covers the whole file. With 1000 bytes kept and 500 still to come, received
        // starts at 1000 and expected becomes 1500; an expected size of 0 means unknown and stays
        // 0.
        r.m_received.store(t.sink->offset(), std::memory_order_relaxed);
        const uint64_t rest = r.m_expected.load(std::memory_order_relaxed);
        if (rest > 0) r.m_expected.store(rest + t.sink->offset(), std::memory_order_relaxed);
    }
    return true;
}

// libcurl calls this for each piece of the body. Returning anything but the full length ends the
// transfer with a write error.
size_t WebWorker::OnBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    WebRequest& r = *t->req;
    size_t len = size * n;
    if (t->sink) {
        // Streamed: nothing of the body is held in memory.
        if (!t->sink->began() && !BeginFile(*t)) return 0;
        long code = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
        // The body of an error answer is dropped but reported as taken, so the transfer runs to
        // its end and Finish can report the status instead of a write error.
        if (code < 200 || code > 299) return len;
        if (!t->sink->Write(data, len)) return 0;
        r.m_received.fetch_add(len, std::memory_order_relaxed);
        return len;
    }
    // Reserves once, at the first piece. An announced 10 GB reserves just 64 MiB, and the vector
    // grows from there as data really arrives.
    if (r.m_bytes.empty()) {
        uint64_t expected = r.m_expected.load(std::memory_order_relaxed);
        if (expected > 0) r.m_bytes.reserve(static_cast<size_t>(std::min(expected, kMaxReserve)));
    }
    try {
        r.m_bytes.insert(r.m_bytes.end(), reinterpret_cast<uint8_t*>(data),
                         reinterpret_cast<uint8_t*>(data) + len);
    } catch (...) {
        return 0;  // out of memory: libcurl ends the transfer with a write error
    }
    r.m_received.fetch_add(len, std::memory_order_relaxed);
    return len;
}

// Gets one header line per call, without a terminating zero, hence the view with an explicit
// length.
size_t WebWorker::OnHeader(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    WebRequest& r = *t->req;
    size_t len = size * n;
    std::string_view line(data, len);
    if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
        // A new response (after a redirect or a 100 Continue): only the last one counts.
        r.m_headers.clear();
        r.m_reason.clear();
        r.m_expected.store(0, std::memory_order_relaxed);
        // The reason is what follows the second space: "HTTP/1.1 404 Not Found" gives "Not Found".
        // Without one it stays empty and Finish falls back on StandardReason.
        size_t sp = line.find(' ');
        if (sp != std::string_view::npos) {
            size_t sp2 = line.find(' ', sp + 1);
            if (sp2 != std::string_view::npos) r.m_reason = std::string(Trim(line.substr(sp2 + 1)));
        }
        return len;
    }
    size_t colon = line.find(':');
    // The blank line that ends the headers leaves here too.
    if (colon == std::string_view::npos) return len;
    std::string_view name = Trim(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));
    if (name.size() == 14 && strncasecmp(name.data(), "Content-Length", 14) == 0) {
        uint64_t v = 0;
        bool ok = !value.empty();
        for (char c : value) {
            // The bound is tested before multiplying, so v * 10 + 9 still fits in 64 bits. A value
            // that is empty, too large or not all digits leaves the expected size unknown.
            if (c < '0' || c > '9' || v > (UINT64_MAX - 9) / 10) {
                ok = false;
                break;
            }
            v = v * 10 + static_cast<uint64_t>(c - '0');
        }
        if (ok) r.m_expected.store(v, std::memory_order_relaxed);
    }
    r.m_headers.emplace_back(std::string(name), std::string(value));
    return len;
}

// Settles a transfer's outcome and returns its handle. False means it has been sent a second time
// and its request is not finished yet.
bool WebWorker::Finish(Transfer* t, CURLcode result) {
    WebRequest& r = *t->req;
    long code = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    // An empty body never reached the write callback: the answer is judged here.
    if (t->sink && !t->sink->began() && result == CURLE_OK) BeginFile(*t);
    // Tested before the result, because stopping for a restart shows up as a write error from
    // libcurl. The restarted flag allows one more try and no further ones.
    if (t->sink && t->restart && !t->restarted) {
        // The kept body cannot be continued from this answer: once more, whole.
        std::string error;
        // libcurl runs a finished handle again once it has been removed and added anew.
        curl_multi_remove_handle(m_multi, t->easy);
        t->restart = false;
        t->restarted = true;
        t->statusSeen = false;
        t->errbuf[0] = 0;
        r.m_received.store(0, std::memory_order_relaxed);
        r.m_expected.store(0, std::memory_order_relaxed);
        if (t->sink->StartOver(error)) {
            Configure(*t);
            if (curl_multi_add_handle(m_multi, t->easy) == CURLM_OK) return false;
            error = "cannot start the transfer";
        }
        Fail(r, error);
        t->sink->Close(false, error);
        ReturnHandle(t->easy);
        t->easy = nullptr;
        return true;
    }
    r.m_responseCode = code;
    // The order picks the most telling error: a resume that failed twice, then a transport error,
    // then a status outside 200 to 299.
    if (t->restart) {
        Fail(r, r.m_resumeNote.empty() ? "cannot resume" : r.m_resumeNote);
    } else if (result != CURLE_OK) {
        // The buffer holds libcurl's detailed text; if it is empty, the general text for the code
        // is used.
        Fail(r, t->errbuf[0] ? std::string(t->errbuf) : std::string(curl_easy_strerror(result)));
    } else if (code < 200 || code > 299) {
        std::string reason = r.m_reason.empty() ? StandardReason(code) : r.m_reason;
        std::string text = std::to_string(code);
        if (!reason.empty()) text.append(" ").append(reason);
        Fail(r, std::move(text));
    }
    if (t->sink && r.m_error.empty() && r.m_target.bodyCheck && t->sink->holding()) {
        // Judged on the body as it arrived; its file is written once what is chained after it
        // has been sent (a write failure then still fails this request).
        RunCheck(r);
        // The plain pointer stays valid because Run keeps the request in `finished` until
        // CloseHeld has emptied this list.
        m_closing.emplace_back(std::move(t->sink), &r);
    } else if (t->sink) {
        std::string error;
        // The file is closed before RunCheck, since a check by path reads the finished file. The
        // first argument tells the sink whether the body is good.
        if (!t->sink->Close(r.m_error.empty(), error) && r.m_error.empty())
            Fail(r, "cannot write " + error);
        RunCheck(r);
    }
    curl_multi_remove_handle(m_multi, t->easy);
    ReturnHandle(t->easy);
    t->easy = nullptr;
    return true;
}

void WebWorker::WriteFileTarget(WebRequest& r) {
    WriteHeldBefore(r.m_target.path);
    FileSink sink;
    std::string error;
    WebRequest::FileTarget whole = r.m_target;
    // The body is complete, so a part kept from an earlier try must not be continued.
    whole.resume = false;
    bool ok = sink.Open(whole, error) &&
              sink.Write(reinterpret_cast<const char*>(r.m_bytes.data()), r.m_bytes.size());
    if (!sink.Close(ok, error) || !ok) Fail(r, "cannot write " + error);
    // The result of a download is its file, so the copy in memory is given up.
    std::vector<uint8_t>().swap(r.m_bytes);
    RunCheck(r);
}

void WebWorker::CloseHeld() {
    for (auto& [sink, r] : m_closing) {
        std::string error;
        if (!sink->Close(true, error)) {
            Fail(*r, "cannot write " + error);
            // RunCheck may have passed the body already, and that verdict must not stand without
            // the file.
            r->m_checked = false;
        }
    }
    m_closing.clear();
}

// Closes all held files if one has this path. It returns at once because CloseHeld empties the
// list being walked.
void WebWorker::WriteHeldBefore(const std::string& path) {
    for (auto& [sink, r] : m_closing)
        if (r->m_target.path == path) return CloseHeld();
}

// Runs the caller's check on the worker thread, preferring the body check if both are set. A
// failed check sets no error, just m_checked, and a request that already failed is not checked.
void WebWorker::RunCheck(WebRequest& r) {
    if (!r.m_error.empty() || !(r.m_target.check || r.m_target.bodyCheck)) return;
    try {
        r.m_checked = r.m_target.bodyCheck ? r.m_target.bodyCheck->Passed()
                                           : r.m_target.check(r.m_target.path);
    } catch (...) {
        r.m_checked = false;  // the caller takes an unchecked body for a wrong one
    }
}

void WebWorker::ReadFile(WebRequest& r) {
    std::string path = FileUrlToPath(r.m_url);
    FILE* f = std::fopen(path.c_str(), "rb");
    // The path is tried as written first, so a name that really contains a percent sign is found.
    // Otherwise "a%20b.txt" is tried again as "a b.txt".
    if (!f && path.find('%') != std::string::npos) {
        path = PercentDecode(path);
        f = std::fopen(path.c_str(), "rb");
    }
    struct stat st {};
    // fopen can succeed on a directory, and a device has no useful size, so just regular files are
    // accepted.
    if (f && (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode))) {
        std::fclose(f);
        f = nullptr;
    }
    if (!f) {
        Fail(r, "Couldn't open file " + path);
        return;
    }
    r.m_expected.store(static_cast<uint64_t>(st.st_size), std::memory_order_relaxed);
    try {
        r.m_bytes.resize(static_cast<size_t>(st.st_size));
    } catch (...) {
        std::fclose(f);
        Fail(r, "File too large: " + path);
        return;
    }
    // An empty file skips the read, as the vector's data pointer may be null then.
    size_t got = r.m_bytes.empty() ? 0 : std::fread(r.m_bytes.data(), 1, r.m_bytes.size(), f);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    // A file that shrank after fstat gives a short count and fails rather than leaving zeros at
    // the end of the body.
    if (bad || got != r.m_bytes.size()) {
        Fail(r, "Couldn't read file " + path);
        return;
    }
    r.m_received.store(got, std::memory_order_relaxed);
}

// Ends requests whose abort flag is set, wherever they wait or run. The finished flag is not set
// here; Run sets it later in the same pass.
void WebWorker::DropAborted(std::vector<std::shared_ptr<WebRequest>>& finished) {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if ((*it)->m_abort.load(std::memory_order_relaxed)) {
            Fail(**it, kAborted);
            finished.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto* list : {&m_active, &m_prepared}) {
        for (auto it = list->begin(); it != list->end();) {
            Transfer& t = **it;
            if (t.req->m_abort.load(std::memory_order_relaxed)) {
                // A prepared handle was never added: libcurl takes the removal as done.
                curl_multi_remove_handle(m_multi, t.easy);
                ReturnHandle(t.easy);
                std::string ignored;
                if (t.sink) t.sink->Close(false, ignored);
                Fail(*t.req, kAborted);
                finished.push_back(std::move(t.req));
                it = list->erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Called by the manager after the thread has been joined, so no lock is taken. The requests come
// back without an error, which the manager then sets, and the handles go to the idle list for the
// destructor to free.
std::vector<std::shared_ptr<WebRequest>> WebWorker::TakeUnfinished() {
    std::vector<std::shared_ptr<WebRequest>> out;
    for (auto& r : m_pending) out.push_back(std::move(r));
    m_pending.clear();
    for (auto& t : m_active) {
        curl_multi_remove_handle(m_multi, t->easy);
        ReturnHandle(t->easy);
        out.push_back(std::move(t->req));
    }
    m_active.clear();
    for (auto& t : m_prepared) {
        ReturnHandle(t->easy);
        out.push_back(std::move(t->req));
    }
    m_prepared.clear();
    return out;
}

}  // namespace lumora::engine
