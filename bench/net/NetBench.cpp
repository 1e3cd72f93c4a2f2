// Frame cutting against memcpy, loopback delivery against a raw recv loop, and ByteBuffer calls
// from Lua against the raw C API. Each figure is compared with its anchor in the same run.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "LuaCallBench.h"
#include "net/ByteBuffer.h"
#include "net/FrameCutter.h"
#include "net/NetEventQueue.h"
#include "net/SocketClient.h"
#include "support/Bench.h"

using Bytes = std::vector<uint8_t>;

namespace {

// Builds frames that each start with a two-byte length, low byte first, which doesn't count
// itself. A 32-byte frame has a body of 30, so it starts with 30, 0, then four bytes of its index
// and 26 filler bytes. frameSize must be at least 6, or the filler length would wrap below zero.
Bytes BackToBackFrames(size_t frames, size_t frameSize) {
    Bytes all(frames * frameSize);
    const size_t body = frameSize - 2;
    for (size_t i = 0; i < frames; ++i) {
        uint8_t* f = all.data() + i * frameSize;
        f[0] = uint8_t(body);
        f[1] = uint8_t(body >> 8);
        std::memcpy(f + 2, &i, 4);
        std::memset(f + 6, 0x5A, body - 4);
    }
    return all;
}

void BenchCutting() {
    const size_t kFrames = 1 << 20, kFrame = 32;
    const Bytes all = BackToBackFrames(kFrames, kFrame);
    Bytes copy(all.size());
    const double mb = double(all.size()) / 1e6;

    double tCopy = bench::Best(15, [&] {
        std::memcpy(copy.data(), all.data(), all.size());
        // Tells the compiler that the copied bytes may be read here, so it can't drop a memcpy
        // whose result is otherwise unused.
        asm volatile("" : : "r"(copy.data()) : "memory");
    });

    // Both cutting runs add to these totals, which keeps the sink's work in use and shows whether
    // anything was cut at all.
    size_t cut = 0, sum = 0;
    auto sink = [&](const uint8_t* b, size_t n) {
        ++cut;
        sum += n + b[0];
    };
    double tWhole = bench::Best(15, [&] {
        // A new cutter for each run, so no run begins with bytes left over from the one before.
        lumora::FrameCutter cutter;
        cutter.Feed(all.data(), all.size(), sink);
    });
    // As the socket delivers it: reads of at most 8192 bytes, frames straddling reads.
    double tReads = bench::Best(15, [&] {
        lumora::FrameCutter cutter;
        for (size_t at = 0; at < all.size(); at += lumora::SocketClient::MAX_READ) {
            size_t n = std::min<size_t>(lumora::SocketClient::MAX_READ, all.size() - at);
            cutter.Feed(all.data() + at, n, sink);
        }
    });
    if (cut == 0 || sum == 0) std::printf("nothing cut\n");

    std::printf("memcpy            %8.1f MB/s\n", mb / tCopy);
    std::printf("cut, one buffer   %8.1f MB/s  %7.1f M frames/s\n", mb / tWhole,
                kFrames / tWhole / 1e6);
    std::printf("cut, 8192 reads   %8.1f MB/s  %7.1f M frames/s\n", mb / tReads,
                kFrames / tReads / 1e6);
    // Both times cover the same bytes, so this is cutting speed as a share of memcpy speed. With
    // 10 ms for the copy and 25 ms for the cutting it gives 0.4, which meets the 0.3 goal.
    bench::Goal("net_cut_vs_memcpy", tCopy / tReads, "x", bench::Rel::AtLeast, 0.3);
}

// A loopback server that writes `bytes` to its first client, then closes.
class PushServer {
public:
    // Keeps a reference to the bytes, so the caller's buffer must outlive the server. The socket
    // already listens when the constructor returns, so a client can connect at once, even before
    // the thread reaches accept.
    explicit PushServer(const Bytes& bytes) : bytes_(bytes) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 4);
        // The address was bound with port 0, which lets the system pick a free port; getsockname
        // reads back which one it was.
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            size_t off = 0;
            // send may take only part of what it is given, so the loop goes on from the offset
            // reached.
            while (off < bytes_.size()) {
                ssize_t n = ::send(c, bytes_.data() + off, bytes_.size() - off, MSG_NOSIGNAL);
                if (n <= 0) break;
                off += size_t(n);
            }
            ::shutdown(c, SHUT_WR);
            // After the shutdown the client still has to read to the end. Waiting here until it
            // closes its side keeps this socket open until then.
            uint8_t b;
            while (::recv(c, &b, 1, 0) > 0) {
            }
            ::close(c);
        });
    }
    ~PushServer() {
        // Waits for the thread, which ends after its one client has connected and closed again. A
        // client must do both before the server is destroyed, or the join doesn't return.
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    const Bytes& bytes_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Sends the same 100,000 frames to a plain recv loop and to SocketClient, then times how long the
// queued events take to drain. Setting up and joining the server counts in both timings, so it
// weighs on both sides alike.
void BenchLoopback() {
    const size_t kFrames = 100000, kFrame = 32;
    const Bytes all = BackToBackFrames(kFrames, kFrame);
    auto& q = lumora::NetEventQueue::Shared();

    // Anchor: a plain blocking socket draining the same bytes, reads of the same size.
    double tRaw = bench::Best(5, [&] {
        PushServer server(all);
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(server.port()));
        ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        static uint8_t buf[lumora::SocketClient::MAX_READ];
        size_t got = 0;
        // Counts bytes, not reads, since a recv can return any part of the stream.
        while (got < all.size()) {
            ssize_t n = ::recv(s, buf, sizeof buf, 0);
            if (n <= 0) break;
            got += size_t(n);
        }
        ::close(s);
    });

    // The client: connect, then every frame cut and queued.
    double tClient = 1e30;
    for (int i = 0; i < 7; ++i) {
        // Empties the shared queue first, so the count waited for below comes from this run alone.
        q.Clear();
        lumora::SocketClient::ResetForTest();
        tClient = std::min(tClient, bench::Seconds([&] {
                               // The server is declared before the client and so destroyed after
                               // it. Its join waits for the connection to end, so the client's
                               // teardown has to come first.
                               PushServer server(all);
                               lumora::SocketClient client;
                               client.ConnectServer("127.0.0.1", server.port());
                               // Waits for one event more than there are frames, 100,001 in all,
                               // for at most 60 seconds.
                               q.WaitForCount(kFrames + 1, std::chrono::seconds(60));
                               client.OnRemove();
                           }));
    }
    // The queue isn't cleared after the last run, so this checks that run, and the drain below
    // takes its events.
    const bool complete = q.Count() >= kFrames + 1;
    if (!complete) std::printf("not every frame was queued\n");
    // What the main thread then pays to take them as reading buffers for Lua.
    size_t taken = 0;
    const double tTake = bench::Seconds([&] {
        lumora::NetEvent e;
        while (q.TryTake(e)) ++taken;
    });
    q.Clear();

    std::printf("loopback raw recv %8.2f ms  %7.2f M frames/s\n", tRaw * 1e3, kFrames / tRaw / 1e6);
    std::printf("loopback queued   %8.2f ms  %7.2f M frames/s\n", tClient * 1e3,
                kFrames / tClient / 1e6);
    std::printf("taken as ByteBuffers on the main thread: %.2f ms (%zu events)\n", tTake * 1e3,
                taken);
    // A run that lost frames or timed out has no meaningful time, so the goal is reported as
    // failed instead of being given a ratio.
    if (!complete) {
        bench::Failed("net_loopback_frames_queued_vs_raw_recv", "x", bench::Rel::AtLeast, 0.5);
        return;
    }
    // Raw time over client time: 4 ms against 6 ms gives 0.67 and passes, while a client more than
    // twice as slow falls below 0.5.
    bench::Goal("net_loopback_frames_queued_vs_raw_recv", tRaw / tClient, "x", bench::Rel::AtLeast,
                0.5);
}

}  // namespace

int main() {
    BenchCutting();
    BenchLoopback();
    BenchLuaCalls();
    return 0;
}
