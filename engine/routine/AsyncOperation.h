#pragma once

namespace lumora::engine {

// Anything a routine can wait on: web requests, bundle and asset loads, scene loads.
// Polled once per frame in the routine step, on the main thread.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

}  // namespace lumora::engine
