#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/web/WebRequestManager.h"

// An HTTP server on a free loopback port, serving from its own thread pool.
class TestServer {
public:
    httplib::Server svr;

    TestServer() {
        svr.new_task_queue = [] { return new httplib::ThreadPool(32); };
        svr.set_keep_alive_max_count(100000);
        svr.set_tcp_nodelay(true);  // headers and body leave at once, without waiting for an ACK
    }
    ~TestServer() { Stop(); }

    void Start() {
        m_port = svr.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { svr.listen_after_bind(); });
        // stop() before the accept loop runs would be lost; wait for the loop to be up.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!svr.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
    }
    void Stop() {
        if (!m_thread.joinable()) return;
        svr.stop();
        m_thread.join();
    }
    int port() const { return m_port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    int m_port = 0;
    std::thread m_thread;
};

// Holds server handlers until the test opens it: a slow server without timing.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_open; });
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    // Until n handlers are held (bounded, so a broken test fails instead of hanging).
    bool AwaitWaiting(int n) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(20), [&] { return m_waiting >= n; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
    int m_waiting = 0;
};

// The main thread's side: wait for completions and drain them until pred holds.
inline bool PumpUntil(lumora::engine::WebRequestManager& m, const std::function<bool()>& pred,
                      std::chrono::seconds limit = std::chrono::seconds(30)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        m.WaitForCompletion(std::chrono::milliseconds(200));
        m.DrainCompletions();
    }
    return true;
}
