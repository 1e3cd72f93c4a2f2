#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>

namespace lumora::engine {

class AsyncOperation;
class Component;
class RoutineScheduler;

// The running state of one started routine: the root coroutine frame and the innermost frame
// that is suspended now (a routine awaiting another routine suspends inside the inner one).
struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
    enum class Wait : uint8_t {
        None,
        NextFrame,
        EndOfFrame,
        Seconds,
        Realtime,
        Fixed,
        Async,
        Task
    };

    // What every resume touches comes first, within one cache line.
    std::coroutine_handle<> leaf;
    RoutineScheduler* scheduler = nullptr;
    const AsyncOperation* op = nullptr;
    std::shared_ptr<const AsyncOperation> opHold;  // keeps an awaited shared request alive
    std::shared_ptr<RoutineTask> awaited;          // for co_await on a Coroutine handle
    Wait wait = Wait::None;
    bool running = false;
    bool done = false;
    bool stopRequested = false;

    std::coroutine_handle<> root;
    Component* owner = nullptr;  // null for engine-owned routines
    int frameQueued = 0;         // timed waits are checked from the next frame on
    double until = 0;
};

}  // namespace lumora::engine
