#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/routine/AsyncOperation.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutinePool.h"
#include "engine/routine/RoutineTask.h"

namespace lumora::engine {

// What a routine can wait for.
struct NextFrame {};
struct EndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    float seconds = 0;  // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds = 0;  // unscaled time
};

class Routine;

namespace detail {

// Suspends the routine and files it with the scheduler under one wait kind.
struct WaitAwaiter {
    RoutineTask* task;
    RoutineTask::Wait kind;
    double amount;
    const AsyncOperation* op;
    std::shared_ptr<const AsyncOperation> hold;
    std::shared_ptr<RoutineTask> awaited;

    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

// Files a routine that waits for a frame step (next frame, end of frame, fixed step).
void QueueStep(RoutineTask* task);

// The frame-step waits hold nothing and go straight onto the scheduler's list: the cheapest
// suspension, taken by every routine that runs once per frame.
struct StepAwaiter {
    RoutineTask* task;
    RoutineTask::Wait kind;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept {
        if (!task) return;  // a routine that was never started is never resumed
        task->leaf = h;
        task->wait = kind;
        QueueStep(task);
    }
    void await_resume() const noexcept {}
};

struct RoutineAwaiter;

}  // namespace detail

// Return type of a routine (a C++20 coroutine). Lazy: it runs when started with
// StartCoroutine or when awaited by another routine. Owns its frame until started.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the awaiting routine, when nested
        std::exception_ptr error;

        static void* operator new(std::size_t n) { return detail::RoutineAllocate(n); }
        static void operator delete(void* p, std::size_t n) noexcept {
            detail::RoutineDeallocate(p, n);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) {
                    if (p.task) p.task->leaf = p.continuation;
                    return p.continuation;
                }
                if (p.task) p.task->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        detail::StepAwaiter await_transform(NextFrame) {
            return {task, RoutineTask::Wait::NextFrame};
        }
        detail::StepAwaiter await_transform(EndOfFrame) {
            return {task, RoutineTask::Wait::EndOfFrame};
        }
        detail::StepAwaiter await_transform(WaitForFixedUpdate) {
            return {task, RoutineTask::Wait::Fixed};
        }
        detail::WaitAwaiter await_transform(WaitForSeconds w) {
            return {task, RoutineTask::Wait::Seconds, w.seconds, nullptr, nullptr, nullptr};
        }
        detail::WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return {task, RoutineTask::Wait::Realtime, w.seconds, nullptr, nullptr, nullptr};
        }
        detail::WaitAwaiter await_transform(const AsyncOperation& op) {
            return {task, RoutineTask::Wait::Async, 0, &op, nullptr, nullptr};
        }
        template <class T>
        requires std::derived_from<T, AsyncOperation> detail::WaitAwaiter await_transform(
            const std::shared_ptr<T>& op) {
            return {task, RoutineTask::Wait::Async, 0, op.get(), op, nullptr};
        }
        detail::WaitAwaiter await_transform(const Coroutine& c) {
            return {task, RoutineTask::Wait::Task, 0, nullptr, nullptr, c.task()};
        }
        detail::RoutineAwaiter await_transform(Routine&& r);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_h(h) {}
    Routine(Routine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(m_h); }
    Handle handle() const { return m_h; }
    Handle release() { return std::exchange(m_h, {}); }

private:
    void reset() {
        if (m_h) m_h.destroy();
        m_h = {};
    }
    Handle m_h;
};

namespace detail {

// Runs a nested routine inside the awaiting one; the outer resumes when the inner returns.
struct RoutineAwaiter {
    Routine inner;

    bool await_ready() const noexcept { return !inner.valid(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Routine::promise_type> outer) {
        auto h = inner.handle();
        h.promise().task = outer.promise().task;
        h.promise().continuation = outer;
        if (h.promise().task) h.promise().task->leaf = h;
        return h;
    }
    void await_resume() {
        if (inner.valid() && inner.handle().promise().error)
            std::rethrow_exception(inner.handle().promise().error);
    }
};

}  // namespace detail

inline detail::RoutineAwaiter Routine::promise_type::await_transform(Routine&& r) {
    return detail::RoutineAwaiter{std::move(r)};
}

}  // namespace lumora::engine
