#include "tools/ContentServer.h"

#include <arpa/inet.h>
#include <fnmatch.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <iostream>
#include <mutex>
#include <random>

#include "tools/ToolError.h"

namespace lumora::tools {

struct ContentServer::State {
    std::mutex mutex;
    std::mt19937 rng;
    std::function<void(const std::string&)> log;
    int cutsLeft = 0;

    void Log(const std::string& line) {
        std::lock_guard lock(mutex);
        if (log)
            log(line);
        else
            std::cout << line << std::endl;
    }
    bool Draw(double rate) {
        std::lock_guard lock(mutex);
        return std::uniform_real_distribution<double>(0, 1)(rng) < rate;
    }
    bool TakeCut() {
        std::lock_guard lock(mutex);
        if (cutsLeft == 0) return false;
        if (cutsLeft > 0) --cutsLeft;
        return true;
    }
};

namespace {

constexpr std::size_t kThreads = 64;
constexpr int kBacklog = 128;

// The library listens with a backlog of 5 and offers no way to change it: a client opening eight
// connections at once overflows it, and each dropped connection attempt is retried by its
// client's TCP a whole second later. listen() again on the bound socket raises the backlog; the
// socket is found among the process's descriptors by its port.
void RaiseBacklog(int port) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        int listening = 0;
        socklen_t len = sizeof listening;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || !listening)
            continue;
        sockaddr_storage addr{};
        socklen_t addrLen = sizeof addr;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &addrLen) != 0) continue;
        int bound = -1;
        if (addr.ss_family == AF_INET)
            bound = ntohs(reinterpret_cast<const sockaddr_in*>(&addr)->sin_port);
        else if (addr.ss_family == AF_INET6)
            bound = ntohs(reinterpret_cast<const sockaddr_in6*>(&addr)->sin6_port);
        if (bound == port) ::listen(fd, kBacklog);
    }
}

// Only plain relative paths below the root: no "..", no empty or hidden segments.
bool SafePath(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    std::size_t start = 1;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string seg = path.substr(start, end - start);
        if (seg.empty() || seg[0] == '.' || seg.find('\\') != std::string::npos ||
            seg.find('\0') != std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

const char* ContentType(const std::string& path) {
    auto ends = [&](const char* s) { return EndsWith(path, s); };
    if (ends(".txt")) return "text/plain; charset=utf-8";
    if (ends(".xml")) return "application/xml";
    if (ends(".json")) return "application/json";
    if (ends(".png")) return "image/png";
    return "application/octet-stream";
}

std::string Hex(std::uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
    return buf;
}

// What the validators of a file are made of: its size and modification time, as common static
// servers do, so a rewritten file gets new ones.
struct Validators {
    std::string etag;
    std::string lastModified;
};

Validators ValidatorsOf(const fs::path& file, std::uint64_t size) {
    Validators v;
    std::error_code ec;
    const auto mtime = fs::last_write_time(file, ec);
    if (ec) return v;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::file_clock::to_sys(mtime).time_since_epoch())
                        .count();
    v.etag = "\"" + Hex(static_cast<std::uint64_t>(ns)) + "-" + Hex(size) + "\"";
    const std::time_t secs = static_cast<std::time_t>(ns / 1000000000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    v.lastModified = buf;
    return v;
}

// One "bytes=FIRST-[LAST]" range; anything else (several ranges, suffix ranges) is not taken and
// the whole file is sent, as a server may.
bool ParseRange(const std::string& header, std::uint64_t& first, std::uint64_t& last, bool& open) {
    const std::string prefix = "bytes=";
    if (header.rfind(prefix, 0) != 0) return false;
    const std::string spec = header.substr(prefix.size());
    const auto dash = spec.find('-');
    if (dash == std::string::npos || dash == 0 || spec.find(',') != std::string::npos) return false;
    auto number = [](const std::string& t, std::uint64_t& out) {
        if (t.empty() || t.size() > 18) return false;
        out = 0;
        for (char c : t) {
            if (c < '0' || c > '9') return false;
            out = out * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return true;
    };
    if (!number(spec.substr(0, dash), first)) return false;
    open = dash + 1 == spec.size();
    if (open) return true;
    return number(spec.substr(dash + 1), last) && last >= first;
}

// The answer for one existing file: whole (200) or one range (206), with the injected faults.
// Returns the body bytes sent; `note` gets what the log line should add.
std::size_t ServeFile(const httplib::Request& req, httplib::Response& res, const fs::path& file,
                      const ContentServer::Options& opt, bool cut, std::string& note) {
    auto body = std::make_shared<const Bytes>(ReadFile(file));
    const std::uint64_t size = body->size();
    const Validators v = opt.validators ? ValidatorsOf(file, size) : Validators{};
    if (!v.etag.empty()) res.set_header("ETag", v.etag);
    if (!v.lastModified.empty()) res.set_header("Last-Modified", v.lastModified);
    res.set_header("Accept-Ranges", opt.ranges ? "bytes" : "none");

    std::uint64_t first = 0, last = size ? size - 1 : 0;
    bool ranged = false;
    bool open = false;
    if (opt.ranges && req.has_header("Range") &&
        ParseRange(req.get_header_value("Range"), first, last, open)) {
        ranged = true;
        // If-Range: the range only while the file is the one the client has part of.
        if (req.has_header("If-Range")) {
            const std::string want = req.get_header_value("If-Range");
            ranged = !want.empty() && (want == v.etag || want == v.lastModified) &&
                     want.rfind("W/", 0) != 0;
        }
    }
    if (ranged && first >= size) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        res.set_content("range not satisfiable\n", "text/plain");
        return 0;
    }
    if (ranged) {
        if (open || last >= size) last = size - 1;
        res.status = 206;
        if (opt.badContentRange) {
            // A broken server: the whole file under a 206.
            first = 0;
            last = size - 1;
            note = " (bad Content-Range)";
        }
        res.set_header("Content-Range", "bytes " + std::to_string(first) + "-" +
                                            std::to_string(last) + "/" + std::to_string(size));
        if (!opt.badContentRange) note = " range " + std::to_string(first) + "-";
    } else {
        first = 0;
        last = size ? size - 1 : 0;
        res.status = 200;
    }
    const std::uint64_t length = size ? last - first + 1 : 0;
    std::uint64_t send = length;
    if (cut) {
        send = length * static_cast<std::uint64_t>(opt.cutPercent) / 100;
        note += " (cut at " + std::to_string(send) + ")";
    }
    const std::string type = ContentType(req.path);
    if (send == length) {
        res.set_content(std::string(body->begin() + static_cast<std::ptrdiff_t>(first),
                                    body->begin() + static_cast<std::ptrdiff_t>(first + length)),
                        type);
        return length;
    }
    // The announced length with fewer bytes behind it: the connection closes mid-body.
    res.set_content_provider(
        length, type,
        [body, first, send](std::size_t offset, std::size_t want, httplib::DataSink& sink) {
            if (offset >= send) return false;
            const std::size_t n = std::min<std::size_t>(want, send - offset);
            sink.write(reinterpret_cast<const char*>(body->data()) + first + offset, n);
            return true;
        });
    return send;
}

}  // namespace

ContentServer::ContentServer(fs::path root, Options options)
    : m_root(std::move(root)), m_options(std::move(options)), m_state(std::make_shared<State>()) {
    m_state->rng.seed(m_options.seed);
    m_state->log = m_options.log;
    m_state->cutsLeft = m_options.cutPercent > 0 ? m_options.cutCount : 0;
}

ContentServer::~ContentServer() {
    Stop();
}

std::string ContentServer::url() const {
    return "http://" + m_options.host + ":" + std::to_string(m_port) + "/";
}

int ContentServer::Bind() {
    std::error_code ec;
    if (!fs::is_directory(m_root, ec)) throw ToolError(m_root.string() + " is not a folder");
    if (m_options.failRate < 0 || m_options.failRate > 1)
        throw ToolError("--fail-rate must be between 0 and 1");
    if (m_options.latencyMs < 0) throw ToolError("--latency must not be negative");
    if (m_options.cutPercent < 0 || m_options.cutPercent > 99)
        throw ToolError("--cut-percent must be between 0 and 99");
    m_server = std::make_unique<httplib::Server>();
    // Headers and body leave at once: with Nagle on, each small file waits out the client's
    // delayed acknowledgement (about 40 ms a request on loopback).
    m_server->set_tcp_nodelay(true);
    // The library's defaults (a pool of about one thread per core, five requests per connection)
    // make a client reconnect every fifth file and leave a player with eight connections open
    // waiting for a thread. Each kept-alive connection holds one thread here, so the pool has
    // room for several clients; 1000 requests a connection is what common servers allow.
    m_server->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    m_server->set_keep_alive_max_count(1000);
    auto state = m_state;
    const fs::path root = m_root;
    const Options opt = m_options;
    auto handler = [state, root, opt](const httplib::Request& req, httplib::Response& res) {
        const auto t0 = std::chrono::steady_clock::now();
        if (opt.latencyMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(opt.latencyMs));
        const bool injected =
            (!opt.failPath.empty() && fnmatch(opt.failPath.c_str(), req.path.c_str(), 0) == 0) ||
            (opt.failRate > 0 && state->Draw(opt.failRate));
        std::size_t bytes = 0;
        std::string note;
        // The library would cut its own ranges out of whatever body is set, even a 200 answer;
        // ranges are answered here alone.
        const_cast<httplib::Request&>(req).ranges.clear();
        if (injected) {
            res.status = 503;
            res.set_content("injected failure\n", "text/plain");
        } else if (!SafePath(req.path)) {
            res.status = 400;
            res.set_content("bad path\n", "text/plain");
        } else {
            const fs::path file = root / req.path.substr(1);
            std::error_code fileEc;
            if (!fs::is_regular_file(file, fileEc)) {
                res.status = 404;
                res.set_content("not found\n", "text/plain");
            } else {
                try {
                    const bool cut = opt.cutPercent > 0 &&
                                     fnmatch(opt.cutPath.c_str(), req.path.c_str(), 0) == 0 &&
                                     state->TakeCut();
                    bytes = ServeFile(req, res, file, opt, cut, note);
                } catch (const ToolError&) {
                    res.status = 500;
                    res.set_content("cannot read\n", "text/plain");
                }
            }
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - t0)
                            .count();
        state->Log(req.method + " " + req.path + " " + std::to_string(res.status) + " " +
                   std::to_string(bytes) + " " + std::to_string(ms) + "ms" +
                   (injected ? " (injected)" : "") + note);
    };
    m_server->Get(".*", handler);
    int port = m_options.port;
    if (port == 0) {
        port = m_server->bind_to_any_port(m_options.host);
        if (port <= 0) throw ToolError("cannot bind a port on " + m_options.host);
    } else if (!m_server->bind_to_port(m_options.host, port)) {
        throw ToolError("cannot bind " + m_options.host + ":" + std::to_string(port));
    }
    m_port = port;
    RaiseBacklog(port);
    return port;
}

int ContentServer::Start() {
    const int port = m_server ? m_port : Bind();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([this, ended] {
        m_server->listen_after_bind();
        *ended = true;
    });
    // The socket already listens; wait until the accept loop runs so that Stop can end it.
    while (!m_server->is_running() && !*ended) std::this_thread::yield();
    return port;
}

void ContentServer::Run() {
    if (!m_server) Bind();
    m_server->listen_after_bind();
}

void ContentServer::Stop() {
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace lumora::tools
