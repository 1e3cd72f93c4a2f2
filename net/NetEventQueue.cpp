#include "net/NetEventQueue.h"

#include <algorithm>
#include <cstdint>

namespace lumora {

NetEventQueue& NetEventQueue::Shared() {
    static NetEventQueue queue;
    return queue;
}

void NetEventQueue::Add(int code, std::shared_ptr<ByteBuffer> buffer) {
    {
        std::lock_guard<std::mutex> lk(lock_);
        if (count_ == ring_.size()) {
            std::vector<NetEvent> grown(ring_.size() * 2);
            for (size_t i = 0; i < count_; ++i)
                grown[i] = std::move(ring_[(head_ + i) % ring_.size()]);
            ring_.swap(grown);
            head_ = 0;
        }
        NetEvent& slot = ring_[(head_ + count_) % ring_.size()];
        slot.code = code;
        slot.buffer = std::move(buffer);
        ++count_;
        if (count_ < wakeAt_) return;
        wakeAt_ = SIZE_MAX;
    }
    // Only when a waiter's count is reached: a waiting thread is not woken per event.
    added_.notify_all();
}

size_t NetEventQueue::Count() const {
    std::lock_guard<std::mutex> lk(lock_);
    return count_;
}

bool NetEventQueue::TryTake(NetEvent& out) {
    std::lock_guard<std::mutex> lk(lock_);
    if (count_ == 0) return false;
    NetEvent& slot = ring_[head_];
    out.code = slot.code;
    out.buffer = std::move(slot.buffer);
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return true;
}

void NetEventQueue::Clear() {
    std::lock_guard<std::mutex> lk(lock_);
    for (auto& e : ring_) e.buffer.reset();
    head_ = count_ = 0;
}

bool NetEventQueue::WaitForCount(size_t n, std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lk(lock_);
    return added_.wait_for(lk, limit, [&] {
        if (count_ >= n) return true;
        wakeAt_ = std::min(wakeAt_, n);
        return false;
    });
}

}  // namespace lumora
