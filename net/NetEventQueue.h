#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "net/ByteBuffer.h"

namespace lumora {

// One pending event: a connection code with no buffer, or a message id with its reading buffer.
struct NetEvent {
    int code = 0;
    std::shared_ptr<ByteBuffer> buffer;
};

// The process-wide queue between the socket threads and the main thread. Its lock is held for
// one append, count or take, never while calling out. A ring over one array: no allocation per
// event once it has grown.
class NetEventQueue {
public:
    // The one queue of the process, made on first use.
    static NetEventQueue& Shared();

    void Add(int code, std::shared_ptr<ByteBuffer> buffer);
    size_t Count() const;
    // Takes the oldest event; false when the queue is empty.
    bool TryTake(NetEvent& out);
    void Clear();

    // Waits until at least n events are queued or the limit passes; true if they are. For code
    // that must see a socket thread's result (tests, tools), so it never polls.
    bool WaitForCount(size_t n, std::chrono::milliseconds limit) const;

private:
    mutable std::mutex lock_;
    mutable std::condition_variable added_;
    std::vector<NetEvent> ring_ = std::vector<NetEvent>(64);
    size_t head_ = 0;
    size_t count_ = 0;
    mutable size_t wakeAt_ = SIZE_MAX;  // smallest count a waiter waits for
};

}  // namespace lumora
