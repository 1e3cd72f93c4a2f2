#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "net/ByteBuffer.h"

namespace lumora {

// One pending event: a connection code with no buffer, or a message id with its reading buffer.
struct NetEvent {
    int code = 0;
    std::shared_ptr<ByteBuffer> buffer;
};

// Message bodies cut from one read, each starting with its 4-byte id, gathered by the socket
// thread and queued in one step. Reused from read to read.
struct NetMessageBatch {
    std::vector<uint8_t> bytes;                      // the bodies, back to back
    std::vector<std::pair<int, uint32_t>> messages;  // id and body size, in order
    void Add(int id, const uint8_t* body, size_t size) {
        bytes.insert(bytes.end(), body, body + size);
        messages.emplace_back(id, static_cast<uint32_t>(size));
    }
    bool empty() const { return messages.empty(); }
    void Clear() {
        bytes.clear();
        messages.clear();
    }
};

// The process-wide queue between the socket threads and the main thread. Its lock is held for
// one append of an event or a batch, one count or one take, never while calling out. Received
// bodies are kept as bytes in two arrays that swap between the socket side and the taking side;
// their reading buffers are made on the taking thread. Nothing is allocated per message once the
// arrays have grown.
class NetEventQueue {
public:
    // The one queue of the process, made on first use.
    static NetEventQueue& Shared();

    void Add(int code, std::shared_ptr<ByteBuffer> buffer);
    // Queues every message of the batch as an event with its id and a reading buffer positioned
    // after the id.
    void AddMessages(const NetMessageBatch& batch);
    size_t Count() const;
    // Takes the oldest event; false when the queue is empty.
    bool TryTake(NetEvent& out);
    void Clear();

    // Waits until at least n events are queued or the limit passes; true if they are. For code
    // that must see a socket thread's result (tests, tools), so it never polls.
    bool WaitForCount(size_t n, std::chrono::milliseconds limit) const;

private:
    struct Slot {
        int code = 0;
        std::shared_ptr<ByteBuffer> buffer;
        uint32_t offset = 0;  // of a received body in its byte array
        uint32_t size = 0;
        bool message = false;
    };
    // Wakes a waiter whose count is reached; called with the lock held, notifies after.
    bool ReachedLocked() const;

    mutable std::mutex lock_;
    mutable std::condition_variable added_;
    std::vector<Slot> in_, out_;  // appended by Add, taken from by TryTake
    std::vector<uint8_t> inBytes_, outBytes_;
    size_t outAt_ = 0;
    mutable size_t wakeAt_ = SIZE_MAX;  // smallest count a waiter waits for
};

}  // namespace lumora
