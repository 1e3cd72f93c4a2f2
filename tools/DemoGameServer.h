#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lumora {

// The message ids of the demo game server; the demo hall's scripts use the same numbers.
struct DemoMsg {
    static constexpr int Login = 1000;            // C->S  string account, string token
    static constexpr int LoginAnswer = 1001;      // S->C  int result (0 ok), int userId,
                                                  //       string nickname, long gold
    static constexpr int Heartbeat = 2000;        // C->S  int seq
    static constexpr int HeartbeatAnswer = 2001;  // S->C  int seq, long server time (ms)
    static constexpr int Chat = 3000;             // C->S  string text (after login)
    static constexpr int Broadcast = 3001;        // S->C  string text, to every logged-in client
};

// A small game server for development: speaks the client's frame format on loopback, answers a
// login and heartbeats, and broadcasts hall news to every logged-in client. Runs on its own
// thread; the account is taken as given (a demo, bound to 127.0.0.1 by default).
class DemoGameServer {
public:
    using Printer = std::function<void(const std::string& line)>;

    explicit DemoGameServer(Printer print = nullptr);
    ~DemoGameServer();
    DemoGameServer(const DemoGameServer&) = delete;
    DemoGameServer& operator=(const DemoGameServer&) = delete;

    // Listens on host:port (port 0 picks a free one) and returns the port; throws on failure.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    void Stop();
    int port() const;
    // Blocks until Stop (or a signal when handleSignals is set).
    void Wait(bool handleSignals);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumora
