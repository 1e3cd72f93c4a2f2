#include "tools/ContentServer.h"

#include <fnmatch.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>
#include <random>

#include "tools/ToolError.h"

namespace lumora::tools {

struct ContentServer::State {
    std::mutex mutex;
    std::mt19937 rng;
    std::function<void(const std::string&)> log;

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
};

namespace {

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

}  // namespace

ContentServer::ContentServer(fs::path root, Options options)
    : m_root(std::move(root)), m_options(std::move(options)), m_state(std::make_shared<State>()) {
    m_state->rng.seed(m_options.seed);
    m_state->log = m_options.log;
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
    m_server = std::make_unique<httplib::Server>();
    // Headers and body leave at once: with Nagle on, each small file waits out the client's
    // delayed acknowledgement (about 40 ms a request on loopback).
    m_server->set_tcp_nodelay(true);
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
                    Bytes body = ReadFile(file);
                    bytes = body.size();
                    res.status = 200;
                    res.set_content(std::string(body.begin(), body.end()), ContentType(req.path));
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
                   (injected ? " (injected)" : ""));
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
    return port;
}

int ContentServer::Start() {
    int port = Bind();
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
