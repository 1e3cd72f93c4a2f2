/*
 * Runs a small TCP game server on one background thread. Accepted sockets become sessions that
 * loop through reading a two-byte length, reading that many body bytes and handling the message,
 * which queues answers or a broadcast to the logged-in sessions. Session state is touched on the
 * I/O thread alone, so it has no lock, and outside threads reach it by posting work to the
 * io_context. Start comes first; Stop or Wait then joins the thread, and both return at once when
 * there is none to join.
 */
#include "tools/DemoGameServer.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/signal_set.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <csignal>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "net/ByteBuffer.h"

namespace lumora {

using asio::ip::tcp;

namespace {

int64_t NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

struct DemoGameServer::Impl {
    // Each pending read or write captures a shared pointer to its session, which keeps these
    // buffers alive until the handler has run, even after Drop has removed the session from the
    // set.
    struct Session : std::enable_shared_from_this<Session> {
        Session(Impl& o, tcp::socket s) : owner(o), socket(std::move(s)) {}
        Impl& owner;
        tcp::socket socket;
        uint8_t header[2] = {};
        std::vector<uint8_t> body;
        std::deque<std::vector<uint8_t>> writes;
        std::string account;
        int userId = 0;
    };
    using SessionPtr = std::shared_ptr<Session>;

    // Declared first and so destroyed last: the acceptor, signal set and sessions below all depend
    // on this context.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::optional<asio::signal_set> signals;
    std::thread thread;
    std::set<SessionPtr> sessions;  // I/O thread only
    int nextUserId = 10001;
    int boundPort = 0;
    Printer print;
    std::mutex printLock;

    void Print(const std::string& line) {
        if (!print) return;
        std::lock_guard<std::mutex> lk(printLock);
        print(line);
    }

    void Accept() {
        // One accept is pending at a time; the handler starts the next, and an error ends the
        // chain.
        acceptor.async_accept([this](std::error_code ec, tcp::socket s) {
            if (ec) return;  // stopped
            s.set_option(tcp::no_delay(true));
            auto session = std::make_shared<Session>(*this, std::move(s));
            sessions.insert(session);
            ReadHeader(session);
            Accept();
        });
    }

    void ReadHeader(const SessionPtr& s) {
        asio::async_read(s->socket, asio::buffer(s->header, 2),
                         [this, s](std::error_code ec, size_t) {
                             if (ec) return Drop(s);
                             // The length is little-endian and counts the body alone: header bytes
                             // 44 and 1 give 44 + 256 = 300.
                             size_t n = size_t(s->header[0]) | (size_t(s->header[1]) << 8);
                             s->body.resize(n);
                             ReadBody(s);
                         });
    }

    void ReadBody(const SessionPtr& s) {
        asio::async_read(s->socket, asio::buffer(s->body), [this, s](std::error_code ec, size_t) {
            if (ec) return Drop(s);
            try {
                Handle(s);
            } catch (const std::exception& e) {
                // A malformed message ends that client's session only.
                Print("gameserver: bad message from a client (" + std::string(e.what()) + ")");
                return Drop(s);
            }
            // The next header is awaited only after the message is handled, so a client's messages
            // are processed in order and body is never overwritten while in use.
            ReadHeader(s);
        });
    }

    void Handle(const SessionPtr& s) {
        ByteBuffer in(s->body.data(), s->body.size());
        const int id = in.ReadInt();
        switch (id) {
            case DemoMsg::Login: {
                std::string account = in.ReadString();
                in.ReadString();  // the token: accepted as given, never printed
                if (account.empty()) account = "guest";
                if (account.size() > 32) account.resize(32);
                // A second login on the same connection changes the account but keeps the user id.
                if (!s->userId) s->userId = nextUserId++;
                s->account = account;
                ByteBuffer out;
                out.WriteInt(DemoMsg::LoginAnswer);
                out.WriteInt(0);
                out.WriteInt(s->userId);
                out.WriteString("Player " + account);
                out.WriteLong(100000);
                Send(s, out);
                Print("gameserver: login " + account + " as " + std::to_string(s->userId));
                // The account is already set, so the new client gets this news too, after its
                // login answer because Send keeps the order.
                Broadcast(account + " entered the hall");
                break;
            }
            case DemoMsg::Heartbeat: {
                ByteBuffer out;
                out.WriteInt(DemoMsg::HeartbeatAnswer);
                // The client's own number goes back to it, so it can match answer to request; no
                // login is needed.
                out.WriteInt(in.ReadInt());
                out.WriteLong(NowMillis());
                Send(s, out);
                break;
            }
            case DemoMsg::Chat: {
                if (s->account.empty()) break;  // only logged-in clients speak
                std::string text = in.ReadString();
                if (text.size() > 256) text.resize(256);
                Broadcast(s->account + ": " + text);
                break;
            }
            default:
                // The whole body has been read by now, so skipping an unknown id leaves the stream
                // at the next header and the session goes on.
                Print("gameserver: ignored message " + std::to_string(id));
        }
    }

    // Sending inside the loop cannot change the set: asio never runs a completion handler from
    // within the call that starts the operation, so a Drop after a failed write comes later.
    void Broadcast(const std::string& text) {
        for (const auto& s : sessions) {
            if (s->account.empty()) continue;
            ByteBuffer out;
            out.WriteInt(DemoMsg::Broadcast);
            out.WriteString(text);
            Send(s, out);
        }
    }

    void Send(const SessionPtr& s, ByteBuffer& body) {
        std::vector<uint8_t> frame(body.length() + 2);
        frame[0] = uint8_t(body.length());
        frame[1] = uint8_t(body.length() >> 8);
        std::copy(body.data(), body.data() + body.length(), frame.begin() + 2);
        s->writes.push_back(std::move(frame));
        // A size of 1 means nothing was being written. With a frame already under way the new one
        // only waits, because overlapping async_write calls on one socket could mix their bytes.
        if (s->writes.size() == 1) WriteNext(s);
    }

    void WriteNext(const SessionPtr& s) {
        asio::async_write(s->socket, asio::buffer(s->writes.front()),
                          [this, s](std::error_code ec, size_t) {
                              if (ec) return Drop(s);
                              // The frame stays at the front until it is fully written, since the
                              // write reads from its memory.
                              s->writes.pop_front();
                              if (!s->writes.empty()) WriteNext(s);
                          });
    }

    void Drop(const SessionPtr& s) {
        // A failed read and a failed write can both end up here for one session; only the first
        // finds it in the set, so it is closed and reported once.
        if (!sessions.erase(s)) return;
        std::error_code ignored;
        s->socket.close(ignored);
        if (!s->account.empty()) Print("gameserver: " + s->account + " left");
    }

    // Must run on the I/O thread, as it changes the sessions. Cancelling the signal wait completes
    // it with an error, which its handler ignores.
    void StopOnIo() {
        std::error_code ignored;
        acceptor.close(ignored);
        if (signals) signals->cancel(ignored);
        for (const auto& s : sessions) s->socket.close(ignored);
        sessions.clear();
        io.stop();
    }
};

DemoGameServer::DemoGameServer(Printer print) : impl_(std::make_unique<Impl>()) {
    impl_->print = std::move(print);
}

DemoGameServer::~DemoGameServer() {
    Stop();
}

// The host must be a numeric address, as make_address resolves no names. The range check comes
// before the cast to 16 bits, which would turn 65536 into 0.
int DemoGameServer::Start(const std::string& host, int port) {
    if (port < 0 || port > 65535) throw std::invalid_argument("port out of range");
    tcp::endpoint ep(asio::ip::make_address(host), uint16_t(port));
    impl_->acceptor.open(ep.protocol());
    impl_->acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl_->acceptor.bind(ep);
    impl_->acceptor.listen();
    // Asked from the socket, because port 0 lets the system choose.
    impl_->boundPort = impl_->acceptor.local_endpoint().port();
    // The first accept is queued before the thread starts; without pending work, run() would
    // return immediately.
    impl_->Accept();
    impl_->thread = std::thread([this] {
        try {
            impl_->io.run();
        } catch (const std::exception& e) {
            impl_->Print(std::string("gameserver: stopped on an error: ") + e.what());
        }
    });
    return impl_->boundPort;
}

// Call it from a thread other than the I/O thread, which cannot join itself.
void DemoGameServer::Stop() {
    if (!impl_->thread.joinable()) return;
    asio::post(impl_->io, [this] { impl_->StopOnIo(); });
    impl_->thread.join();
}

int DemoGameServer::port() const {
    return impl_->boundPort;
}

void DemoGameServer::Wait(bool handleSignals) {
    if (!impl_->thread.joinable()) return;
    if (handleSignals) {
        // The signal set is created on the I/O thread because StopOnIo uses it there.
        asio::post(impl_->io, [this] {
            impl_->signals.emplace(impl_->io, SIGINT, SIGTERM);
            impl_->signals->async_wait([this](std::error_code ec, int) {
                if (!ec) impl_->StopOnIo();
            });
        });
    }
    impl_->thread.join();
}

}  // namespace lumora
