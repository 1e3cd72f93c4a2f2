#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

using Bytes = std::vector<uint8_t>;

// Every wait in these tests is bounded: a broken build fails instead of hanging.
constexpr int kWaitMillis = 10000;

// Waits for a condition another thread makes true; bounded, never a fixed sleep.
inline bool WaitUntil(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMillis);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

inline Bytes Frame(const Bytes& body) {
    Bytes f(body.size() + 2);
    f[0] = uint8_t(body.size());
    f[1] = uint8_t(body.size() >> 8);
    std::copy(body.begin(), body.end(), f.begin() + 2);
    return f;
}

// A message body: the id little-endian, then the payload.
inline Bytes Body(int32_t id, const Bytes& payload = {}) {
    Bytes b{uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)};
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A real TCP server on 127.0.0.1, driven step by step from the test thread with plain sockets.
class LoopbackServer {
public:
    LoopbackServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 8);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~LoopbackServer() {
        CloseClient();
        if (listen_ >= 0) ::close(listen_);
    }

    int port() const { return port_; }

    // Accepts the next client; false if none came.
    bool Accept() {
        CloseClient();
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, kWaitMillis) != 1) return false;
        client_ = ::accept(listen_, nullptr, nullptr);
        return client_ >= 0;
    }

    void Send(const Bytes& b) {
        size_t off = 0;
        while (off < b.size()) {
            ssize_t n = ::send(client_, b.data() + off, b.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += size_t(n);
        }
    }

    // Reads exactly n bytes from the client; fewer if it closes or nothing comes in time.
    Bytes Receive(size_t n) {
        Bytes out;
        while (out.size() < n) {
            pollfd p{client_, POLLIN, 0};
            if (::poll(&p, 1, kWaitMillis) != 1) break;
            uint8_t buf[4096];
            ssize_t got = ::recv(client_, buf, std::min(sizeof buf, n - out.size()), 0);
            if (got <= 0) break;
            out.insert(out.end(), buf, buf + got);
        }
        return out;
    }

    // True if the client closed without sending more: an end of stream, or a reset when it
    // closed with unread data.
    bool SeesClientClose() {
        pollfd p{client_, POLLIN, 0};
        if (::poll(&p, 1, kWaitMillis) != 1) return false;
        uint8_t b;
        ssize_t n = ::recv(client_, &b, 1, 0);
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }

    void CloseClient() {
        if (client_ >= 0) ::close(client_);
        client_ = -1;
    }

private:
    int listen_ = -1;
    int client_ = -1;
    int port_ = 0;
};

// A port with nothing listening on it.
inline int ClosedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

}  // namespace nettest
