#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tools/FileUtil.h"

namespace httplib {
class Server;
}

namespace lumora::tools {

// What the command line uses of a content server. The commands reach the server through a module
// loaded when one is needed (see ServeModule.h), so the player's start does not load the HTTP
// library; tests and benchmarks link the server itself.
class ContentServing {
public:
    virtual ~ContentServing() = default;
    virtual int Bind() = 0;
    virtual int Start() = 0;
    virtual void Run() = 0;
    virtual void Stop() = 0;
    virtual int port() const = 0;
    virtual std::string url() const = 0;
};

// A loopback content server over a folder, for development and for tests: GET (and HEAD) of any
// file below the folder with ETag, Last-Modified and single byte ranges (If-Range honoured),
// optional latency and injected faults (HTTP 503, bodies cut short, ranges ignored, a wrong
// Content-Range), each request logged as one line.
class ContentServer final : public ContentServing {
public:
    struct Options {
        int port = 0;  // 0: any free port
        std::string host = "127.0.0.1";
        int latencyMs = 0;             // added before every answer
        double failRate = 0;           // share of requests answered 503, 0..1
        std::string failPath;          // glob on the request path ("/AssetBundleInfo/*.vxb")
        std::uint32_t seed = 1;        // of the failure draw, so runs repeat
        bool validators = true;        // ETag and Last-Modified on every file
        bool ranges = true;            // false: a Range request gets the whole file (200)
        bool badContentRange = false;  // ranges answered 206 with the whole file and its range
        int cutPercent = 0;            // 1..99: matching bodies end after that share of their bytes
        std::string cutPath = "*";     // glob of the requests to cut
        int cutCount = 1;              // how many answers are cut; -1: every one
        std::function<void(const std::string&)> log;  // one line per request; stdout if empty
    };

    ContentServer(fs::path root, Options options);
    ~ContentServer() override;
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Binds the port without serving: connections queue (up to a backlog of 128) until Start or
    // Run. Returns the port. Throws ToolError.
    int Bind() override;
    // Binds (unless bound) and serves on a background thread; returns the port. Throws ToolError.
    int Start() override;
    // Serves on the calling thread until Stop (from another thread or a signal watcher).
    void Run() override;
    void Stop() override;
    int port() const override { return m_port; }
    std::string url() const override;

private:
    struct State;
    fs::path m_root;
    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
    int m_port = 0;
};

}  // namespace lumora::tools
