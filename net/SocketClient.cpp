/*
 * Runs one game-server connection on a private I/O thread. ConnectServer prepares a Connection and
 * posts the connect; OnConnect starts a chain of reads in which OnRead feeds bytes to the frame
 * cutter, OnReceivedMessage gathers bodies in batch_, and the batch goes to the shared event
 * queue. Sends are framed on the calling thread and written one by one on the I/O thread.
 * connLock_ guards the current connection, outStream and memStream; where streamLock is needed
 * too, it is taken second. Methods ending in Locked expect connLock_ to be held.
 */
#include "net/SocketClient.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>
#include <cstring>
#include <deque>
#include <stdexcept>

#include "net/ByteBuffer.h"
#include "net/NetEnv.h"
#include "net/NetEventQueue.h"
#include "net/NetScripts.h"
#include "net/Protocal.h"

namespace lumora {

using asio::ip::tcp;

std::atomic<bool> SocketClient::isLostConnection{false};

// One connection attempt: the socket (touched on the I/O thread only once the connect starts),
// the stream's own lock, and the frames waiting to be written one after another.
struct SocketClient::Connection {
    explicit Connection(asio::io_context& io) : socket(io) {}
    tcp::socket socket;
    tcp::endpoint endpoint;
    std::mutex streamLock;
    bool connected = false;                                    // guarded by the connection lock
    std::deque<std::shared_ptr<std::vector<uint8_t>>> writes;  // I/O thread only
};

namespace {

// Splits the milliseconds into the two fields timeval needs: 1500 becomes 1 second and 500000
// microseconds.
void SetTimeouts(tcp::socket& s, int millis) {
    timeval tv{};
    tv.tv_sec = millis / 1000;
    tv.tv_usec = (millis % 1000) * 1000;
    ::setsockopt(s.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    ::setsockopt(s.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

}  // namespace

// The work guard keeps run() from returning while no handler is pending; without it the thread
// would end before the first connect.
SocketClient::SocketClient(engine::Engine* engine)
    : engine_(engine), work_(asio::make_work_guard(io_)) {
    ioThread_ = std::thread([this] {
        // An exception from a handler leaves run(), and asio allows calling it again without a
        // restart, so the loop resumes with the remaining handlers. A normal return ends the
        // thread.
        for (;;) {
            try {
                io_.run();
                return;
            } catch (const std::exception& e) {
                // Handlers catch their own failures; anything else must not kill the thread.
                NetLogError(std::string("socket thread: ") + e.what());
            }
        }
    });
}

SocketClient::~SocketClient() {
    OnRemove();
    // The close posted by OnRemove runs first; handlers still pending are dropped unrun.
    work_.reset();
    // Posted rather than called directly, so that the stop queues behind the close. The join must
    // finish before the members go, because handlers use this object and a joinable std::thread
    // may not be destroyed.
    asio::post(io_, [this] { io_.stop(); });
    if (ioThread_.joinable()) ioThread_.join();
}

// Drops the old connection first, then does the preparation on the calling thread; only the
// connect itself is asynchronous. Failures up to the post are logged to the engine log and queue
// no event.
void SocketClient::ConnectServer(std::string host, int port) {
    OnRemove();
    try {
        std::error_code ec;
        // A literal address skips the resolver. A host name is resolved synchronously, blocking
        // the caller, and only the first result is used.
        asio::ip::address address = asio::ip::make_address(host, ec);
        if (ec) {
            tcp::resolver resolver(io_);
            auto results = resolver.resolve(host, std::to_string(port));
            if (results.empty()) throw std::runtime_error("no address for " + host);
            address = results.begin()->endpoint().address();
            host = address.to_string();
        }
        auto conn = std::make_shared<Connection>(io_);
        conn->endpoint = tcp::endpoint(address, uint16_t(port));
        conn->socket.open(address.is_v4() ? tcp::v4() : tcp::v6());
        SetTimeouts(conn->socket, 1000);
        conn->socket.set_option(tcp::no_delay(true));

        NetLogWarning("開始連接服務器-----" + host + std::to_string(port));
        // The lock covers both steps, so OnConnect, which takes it too, cannot compare its
        // connection with client before client is set.
        std::lock_guard<std::mutex> lk(connLock_);
        client = conn;
        asio::post(io_, [this, conn] {
            conn->socket.async_connect(conn->endpoint,
                                       [this, conn](std::error_code e) { OnConnect(conn, e); });
        });
    } catch (const std::exception& e) {
        Close();
        NetEngineLogError(e.what());
    }
}

void SocketClient::SendConnect() {
    ConnectServer(NetSocketAddress(), NetSocketPort());
}

void SocketClient::SendConnectIP(const std::string& host, int port) {
    ConnectServer(host, port);
}

// Runs on the I/O thread for each finished attempt. The Connect event is queued only when the
// attempt is still current and has no error, and after the first read has been started.
void SocketClient::OnConnect(const ConnectionPtr& conn, std::error_code ec) {
    std::lock_guard<std::mutex> lk(connLock_);
    try {
        NetLogWarning("準備連接登錄服務器");
        // A completion for an attempt that was closed or replaced meanwhile leaves the current
        // connection alone.
        if (client == conn) {
            // OnReceive throws without a frame cutter and OnRemove has discarded the last one. A
            // new one also ensures that half a frame from an earlier connection is not joined to
            // this stream.
            RegisterLocked();
            if (!ec) {
                conn->connected = true;
                outStream = conn;
                {
                    std::lock_guard<std::mutex> sk(conn->streamLock);
                    BeginRead(conn);
                }
                NetLogWarning("連接上服務器");
                NetEventQueue::Shared().Add(Protocal::Connect, nullptr);
            }
        }
    } catch (const std::exception& e) {
        OnDisconnectedLocked(Protocal::ConnectOutTime, e.what());
        NetLogWarning(std::string("登錄服務器異常：：") + e.what());
    }
    // Counts stale and failed completions as well as successful ones.
    connectCompletions_.fetch_add(1);
}

// The handler holds a reference to the connection, so the socket outlives a close that happens
// while the read is pending.
void SocketClient::BeginRead(const ConnectionPtr& conn) {
    conn->socket.async_read_some(
        asio::buffer(byteBuffer.data(), MAX_READ),
        [this, conn](std::error_code ec, size_t n) { OnRead(conn, ec, n); });
}

void SocketClient::OnRead(const ConnectionPtr& conn, std::error_code ec, size_t count) {
    // Held throughout, so a failure below ends this connection and never a newer one.
    std::lock_guard<std::mutex> lk(connLock_);
    // CloseLocked clears both conditions, so a read aborted by a local close ends here without
    // queuing a disconnect event.
    if (client != conn || !conn->connected) return;
    try {
        size_t bytesRead;
        {
            std::lock_guard<std::mutex> sk(conn->streamLock);
            // End of stream counts as a read of zero bytes and takes the branch below; other
            // errors go to the catch. Both report Exception, with different texts.
            if (ec && ec != asio::error::eof) throw std::system_error(ec);
            bytesRead = ec ? 0 : count;
        }
        if (bytesRead < 1) {
            OnDisconnectedLocked(Protocal::Exception, "bytesRead < 1");
            return;
        }
        // The bytes are consumed before the next read starts, because that read fills the same
        // byteBuffer.
        OnReceive(byteBuffer.data(), bytesRead);
        {
            std::lock_guard<std::mutex> sk(conn->streamLock);
            std::memset(byteBuffer.data(), 0, bytesRead);
            BeginRead(conn);
        }
    } catch (const std::exception& e) {
        OnDisconnectedLocked(Protocal::Exception, e.what());
    }
}

// Called with connLock_ held, so it only queues events and never calls a script. One read may
// complete several messages, which are queued together, or none, in which case the empty batch
// adds nothing.
void SocketClient::OnReceive(const uint8_t* bytes, size_t length) {
    if (!memStream) throw std::runtime_error("receive buffer is closed");
    batch_.Clear();
    try {
        memStream->Feed(bytes, length,
                        [this](const uint8_t* body, size_t n) { OnReceivedMessage(body, n); });
    } catch (...) {
        // The messages before a bad one still reach Lua, ahead of the disconnect.
        NetEventQueue::Shared().AddMessages(batch_);
        batch_.Clear();
        // Rethrown so that OnRead closes the connection and queues its event after the messages
        // queued here.
        throw;
    }
    NetEventQueue::Shared().AddMessages(batch_);
}

void SocketClient::OnReceivedMessage(const uint8_t* body, size_t size) {
    // A body shorter than the id fails ReadInt, which ends the connection with event 102.
    if (size < 4) ByteBuffer(body, size).ReadInt();
    // Assembles the little-endian id without moving the body: bytes 01 02 00 00 give 1 + 2 * 256 =
    // 513. The id stays in the body, and the queue's TryTake skips it later.
    const int id = int32_t(uint32_t(body[0]) | uint32_t(body[1]) << 8 | uint32_t(body[2]) << 16 |
                           uint32_t(body[3]) << 24);
    batch_.Add(id, body, size);
}

void SocketClient::OnDisconnected(int code, const std::string& message) {
    std::lock_guard<std::mutex> lk(connLock_);
    OnDisconnectedLocked(code, message);
}

// Closes the connection in either case, but only the call that turns isLostConnection from false
// to true queues an event and logs; while the flag stays true, further losses are silent.
void SocketClient::OnDisconnectedLocked(int code, const std::string& message) {
    CloseLocked();
    if (!isLostConnection.exchange(true)) {
        NetEventQueue::Shared().Add(code, nullptr);
        NetLogError("Connection was closed by the server:>" + message + " Distype:>" +
                    std::to_string(code));
    }
}

// Copies the body behind a 2-byte little-endian length and hands the frame to the I/O thread.
// Returning means the frame was posted, not that it was sent.
void SocketClient::WriteMessage(const uint8_t* body, size_t size) {
    // A longer body would get a length field that cuts the stream in the wrong places.
    if (size > kMaxBody)
        throw std::length_error("SocketClient.WriteMessage: body of " + std::to_string(size) +
                                " bytes is longer than 65535");
    // A 300-byte body gets the length bytes 44 and 1, since 300 = 1 * 256 + 44, in a frame of 302
    // bytes.
    auto frame = std::make_shared<std::vector<uint8_t>>(size + 2);
    (*frame)[0] = uint8_t(size);
    (*frame)[1] = uint8_t(size >> 8);
    // An empty body may come with a null pointer, which memcpy must not be given.
    if (size) std::memcpy(frame->data() + 2, body, size);
    {
        std::lock_guard<std::mutex> lk(connLock_);
        if (client && client->connected && outStream) {
            ConnectionPtr conn = outStream;
            asio::post(io_, [this, conn, frame] {
                conn->writes.push_back(frame);
                // A size of 1 means that no write was running. Otherwise the running write's
                // completion picks this frame up.
                if (conn->writes.size() == 1) BeginWrite(conn);
            });
            return;
        }
    }
    // Reached after the lock's scope has ended: connLock_ is not recursive, so a script that
    // connects or sends from OnConnected would otherwise deadlock.
    NetLogError("client.connected----->>false");
    if (NetScripts* s = CurrentNetScripts()) s->OnConnected(engine_);
}

// Frames go out one at a time so two sends never interleave on the wire.
void SocketClient::BeginWrite(const ConnectionPtr& conn) {
    // The frame stays at the front of the queue until its write completes, which marks a write as
    // running; the captured pointer keeps its bytes alive for asio.
    auto frame = conn->writes.front();
    asio::async_write(conn->socket, asio::buffer(*frame),
                      [this, conn, frame](std::error_code ec, size_t) {
                          // A failed write is only logged, and the queue moves on to the next
                          // frame.
                          OnWrite(ec);
                          conn->writes.pop_front();
                          if (!conn->writes.empty()) BeginWrite(conn);
                      });
}

void SocketClient::OnWrite(std::error_code ec) {
    if (ec) NetLogError("OnWrite--->>>" + ec.message());
}

// The buffer can be closed at once because WriteMessage has copied its bytes. It is closed even
// when there was no connection, but stays open if WriteMessage throws, as for a body over the
// limit.
void SocketClient::SendMessage(ByteBuffer& buffer) {
    buffer.Flush();
    WriteMessage(buffer.data(), buffer.length());
    buffer.Close();
}

void SocketClient::Close() {
    std::lock_guard<std::mutex> lk(connLock_);
    CloseLocked();
}

// Does nothing without a current connection, so repeated closes are harmless. The state is cleared
// at once, while the socket is closed later by the posted handler, whose copy of the pointer keeps
// it alive. The frame cutter is left to OnRemove.
void SocketClient::CloseLocked() {
    if (!client) return;
    ConnectionPtr conn = std::move(client);
    client.reset();
    outStream.reset();
    conn->connected = false;
    // The socket belongs to the I/O thread; its pending read and writes end there as aborted.
    asio::post(io_, [conn] {
        std::error_code ignored;
        conn->socket.shutdown(tcp::socket::shutdown_both, ignored);
        conn->socket.close(ignored);
    });
}

void SocketClient::OnRegister() {
    std::lock_guard<std::mutex> lk(connLock_);
    RegisterLocked();
}

// Replaces whatever cutter exists with an empty one, discarding its unread bytes.
void SocketClient::RegisterLocked() {
    memStream.emplace();
}

// OnRead holds the same lock while it feeds the cutter, so the cutter cannot disappear in the
// middle of a frame.
void SocketClient::OnRemove() {
    std::lock_guard<std::mutex> lk(connLock_);
    CloseLocked();
    if (memStream) memStream->Close();
    memStream.reset();
}

bool SocketClient::connected() const {
    std::lock_guard<std::mutex> lk(connLock_);
    return client && client->connected;
}

// Returns 0 both when no partial frame is waiting and when there is no cutter, before a connect
// completes or after OnRemove.
size_t SocketClient::bufferedBytes() const {
    std::lock_guard<std::mutex> lk(connLock_);
    return memStream ? memStream->buffered() : 0;
}

}  // namespace lumora
