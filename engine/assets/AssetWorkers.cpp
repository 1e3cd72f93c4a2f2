/*
 * Counts running loads under one mutex and lets a thread sleep until one of them ends. Begin and
 * End must be paired, since End subtracts from an unsigned count.
 */
#include "engine/assets/AssetWorkers.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace lumora::engine {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable ended;
    size_t running = 0;
    uint64_t endings = 0;
};

State& Shared() {
    static State s;
    return s;
}

}  // namespace

void AssetWorkers::Begin() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    ++s.running;
}

void AssetWorkers::End() {
    State& s = Shared();
    {
        std::lock_guard lock(s.mutex);
        --s.running;
        ++s.endings;
    }
    s.ended.notify_all();
}

size_t AssetWorkers::pending() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.running;
}

bool AssetWorkers::WaitForAny(std::chrono::milliseconds limit) {
    State& s = Shared();
    std::unique_lock lock(s.mutex);
    if (s.running == 0) return true;
    // Comparing with this snapshot notices an ending even when another Begin has raised the count
    // again: going from 2 to 1 wakes the waiter just as 1 to 0 does.
    const uint64_t seen = s.endings;
    return s.ended.wait_for(lock, limit, [&] { return s.endings != seen || s.running == 0; });
}

}  // namespace lumora::engine
