/*
 * Passes events from producers to one consumer side through two pairs of arrays. Add and
 * AddMessages append to the in pair; TryTake reads the out pair through outAt_ and swaps the pairs
 * when it runs dry, which keeps events in arrival order. The number pending is therefore all of
 * in_ plus the untaken tail of out_. One mutex guards all of this.
 */
#include "net/NetEventQueue.h"

#include <algorithm>
#include <cstdint>

namespace lumora {

NetEventQueue& NetEventQueue::Shared() {
    static NetEventQueue queue;
    return queue;
}

// Resetting wakeAt_ makes each registered count notify once. Waiters for 3 and 5 leave wakeAt_ at
// 3; the third event wakes both, and the second one's check puts 5 back.
bool NetEventQueue::ReachedLocked() const {
    if (in_.size() + (out_.size() - outAt_) < wakeAt_) return false;
    wakeAt_ = SIZE_MAX;
    return true;
}

void NetEventQueue::Add(int code, std::shared_ptr<ByteBuffer> buffer) {
    bool wake;
    {
        std::lock_guard<std::mutex> lk(lock_);
        Slot& s = in_.emplace_back();
        s.code = code;
        s.buffer = std::move(buffer);
        wake = ReachedLocked();
    }
    // Only when a waiter's count is reached: a waiting thread is not woken per event.
    if (wake) added_.notify_all();
}

void NetEventQueue::AddMessages(const NetMessageBatch& batch) {
    if (batch.empty()) return;
    bool wake;
    {
        std::lock_guard<std::mutex> lk(lock_);
        // Offsets start behind the bytes already waiting: with 10 bytes queued, bodies of 6 and 8
        // bytes get offsets 10 and 16.
        size_t at = inBytes_.size();
        inBytes_.insert(inBytes_.end(), batch.bytes.begin(), batch.bytes.end());
        for (const auto& [id, size] : batch.messages) {
            Slot& s = in_.emplace_back();
            s.code = id;
            s.offset = static_cast<uint32_t>(at);
            s.size = size;
            s.message = true;
            at += size;
        }
        wake = ReachedLocked();
    }
    if (wake) added_.notify_all();
}

size_t NetEventQueue::Count() const {
    std::lock_guard<std::mutex> lk(lock_);
    return in_.size() + (out_.size() - outAt_);
}

bool NetEventQueue::TryTake(NetEvent& out) {
    std::lock_guard<std::mutex> lk(lock_);
    if (outAt_ == out_.size()) {
        if (in_.empty()) return false;
        // The used arrays are emptied before the swap, so the producers get them back empty but
        // with their capacity.
        out_.clear();
        outBytes_.clear();
        outAt_ = 0;
        out_.swap(in_);
        outBytes_.swap(inBytes_);
    }
    Slot& s = out_[outAt_++];
    out.code = s.code;
    if (s.message) {
        out.buffer = std::make_shared<ByteBuffer>(outBytes_.data() + s.offset, s.size);
        out.buffer->ReadInt();  // the id, already in code
    } else {
        out.buffer = std::move(s.buffer);
    }
    return true;
}

void NetEventQueue::Clear() {
    std::lock_guard<std::mutex> lk(lock_);
    in_.clear();
    out_.clear();
    inBytes_.clear();
    outBytes_.clear();
    outAt_ = 0;
}

bool NetEventQueue::WaitForCount(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lk(lock_);
    return added_.wait_for(lk, limit, [&] {
        if (in_.size() + (out_.size() - outAt_) >= n) return true;
        // Registered under the lock that Add holds while counting, so an event cannot slip in
        // between this check and the wait.
        wakeAt_ = std::min(wakeAt_, n);
        return false;
    });
}

}  // namespace lumora
