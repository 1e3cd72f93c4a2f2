#pragma once

#include <array>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/FrameCutter.h"
#include "net/NetEventQueue.h"

namespace lumora::engine {
class Engine;
}

namespace lumora {

class ByteBuffer;

// The one TCP connection to the game server. Connect, read and write completions run on the
// client's own I/O thread, which is the only thread that touches the socket object; they hand
// connection events and received messages to the network event queue. The main thread connects,
// sends and closes under the connection lock, which the read completion takes as well.
class SocketClient {
public:
    static constexpr int MAX_READ = 8192;
    // Longest body the 2-byte length field can frame.
    static constexpr size_t kMaxBody = 65535;

    // Set by the first reported loss of connection and never cleared: only the first loss in the
    // life of the process reaches Lua.
    static std::atomic<bool> isLostConnection;
    static void ResetForTest() { isLostConnection = false; }

    // Connection news goes to the scripts of this engine (none: to no scripts).
    explicit SocketClient(engine::Engine* engine = nullptr);
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    void ConnectServer(std::string host, int port);
    void SendConnect();
    void SendConnectIP(const std::string& host, int port);
    // Sends the buffer's bytes as one frame, then closes the buffer.
    void SendMessage(ByteBuffer& buffer);
    void WriteMessage(const uint8_t* body, size_t size);
    void WriteMessage(const std::vector<uint8_t>& body) { WriteMessage(body.data(), body.size()); }
    void Close();
    void OnRegister();
    void OnRemove();

    // State for diagnostics and tests.
    bool connected() const;
    size_t bufferedBytes() const;  // received bytes not yet cut into a message
    int connectCompletions() const { return connectCompletions_.load(); }

private:
    struct Connection;
    using ConnectionPtr = std::shared_ptr<Connection>;

    void OnConnect(const ConnectionPtr& conn, std::error_code ec);
    void OnRead(const ConnectionPtr& conn, std::error_code ec, size_t count);
    void OnReceive(const uint8_t* bytes, size_t length);
    void OnReceivedMessage(const uint8_t* body, size_t size);
    void OnDisconnected(int code, const std::string& message);
    void OnDisconnectedLocked(int code, const std::string& message);
    void OnWrite(std::error_code ec);
    void BeginRead(const ConnectionPtr& conn);
    void BeginWrite(const ConnectionPtr& conn);
    void CloseLocked();
    void RegisterLocked();

    // Declared first so it is destroyed last: pending handlers still hold connections.
    engine::Engine* engine_ = nullptr;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::thread ioThread_;

    mutable std::mutex connLock_;                // the connection lock
    ConnectionPtr client;                        // the connection, or empty
    ConnectionPtr outStream;                     // the connected stream that writes go to
    std::optional<FrameCutter> memStream;        // the receive buffer with its reader
    std::array<uint8_t, MAX_READ> byteBuffer{};  // target of every read, used by the I/O thread
    NetMessageBatch batch_;                      // the messages of one read (I/O thread)
    std::atomic<int> connectCompletions_{0};
};

}  // namespace lumora
