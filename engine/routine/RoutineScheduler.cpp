/*
 * Runs routines from their start to their end by resuming each one when its wait is over. An
 * awaiter records the wait in the task and queues it; the Run methods later take the queues and
 * resume what is ready, and Finish frees the frames and drops the task from its owner's list or
 * m_all. Queues hold shared references, so a stopped task may stay queued until the next pass
 * skips it.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/CoreLog.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace lumora::engine {

namespace detail {

bool WaitAwaiter::await_ready() const noexcept {
    switch (kind) {
        case RoutineTask::Wait::Async:
            return op == nullptr || op->isDone();
        case RoutineTask::Wait::Task:
            return !awaited || awaited->done;
        default:
            return false;
    }
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    if (!task) return;  // a routine that was never started is never resumed
    task->leaf = h;
    task->wait = kind;
    // Still a duration here; Enqueue adds the current clock to turn it into a deadline.
    task->until = amount;
    task->op = op;
    task->opHold = std::move(hold);
    task->awaited = std::move(awaited);
    task->scheduler->Enqueue(task);
}

void QueueStep(RoutineTask* task) {
    task->scheduler->EnqueueStep(task);
}

}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

Coroutine RoutineScheduler::Start(Routine r, Component* owner) {
    if (!r.valid()) return {};
    auto task = std::allocate_shared<RoutineTask>(detail::RoutineAllocator<RoutineTask>{});
    auto h = r.release();
    h.promise().task = task.get();
    task->root = h;
    task->leaf = h;
    task->scheduler = this;
    task->owner = owner;
    if (owner)
        owner->m_routines.push_back(task);
    else
        m_all.push_back(task);
    ++m_live;
    auto slot = task;
    // Runs the routine at once up to its first wait, so the returned handle may already be done.
    // The extra reference in `slot` is there to be moved into a wait list, while `task` keeps the
    // object alive for the return.
    Resume(task.get(), &slot);
    return Coroutine(task);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineTask>& task) {
    if (!task || task->done || task->scheduler != this) return;
    // A coroutine frame must not be destroyed while it is executing, so Resume does it after the
    // routine suspends.
    if (task->running) {
        task->stopRequested = true;  // freed as soon as it suspends
        return;
    }
    Finish(task.get());
}

void RoutineScheduler::StopAll() {
    // Finish erases from m_all, so the loop walks a list moved out of its reach. Routines with an
    // owner are not in m_all and are not stopped here.
    auto all = std::move(m_all);
    m_all.clear();
    for (auto& t : all) Stop(t);
}

// The routine being resumed is moved out of its list slot rather than referenced afresh.
inline std::shared_ptr<RoutineTask> RoutineScheduler::TakeReference(RoutineTask* t) {
    if (m_resuming && m_resuming->get() == t) return std::move(*m_resuming);
    return t->shared_from_this();
}

void RoutineScheduler::EnqueueStep(RoutineTask* t) {
    auto& list = t->wait == RoutineTask::Wait::NextFrame    ? m_nextFrame
                 : t->wait == RoutineTask::Wait::EndOfFrame ? m_endOfFrame
                                                            : m_fixed;
    list.push_back(TakeReference(t));
}

void RoutineScheduler::Enqueue(RoutineTask* t) {
    std::shared_ptr<RoutineTask> sp = TakeReference(t);
    t->frameQueued = m_time.frameCount();
    switch (t->wait) {
        case RoutineTask::Wait::NextFrame:
            m_nextFrame.push_back(std::move(sp));
            break;
        case RoutineTask::Wait::EndOfFrame:
            m_endOfFrame.push_back(std::move(sp));
            break;
        case RoutineTask::Wait::Fixed:
            m_fixed.push_back(std::move(sp));
            break;
        case RoutineTask::Wait::Seconds:
            // A wait of 1.5 s queued at time 12 becomes the deadline 13.5.
            t->until += m_time.time();
            m_polled.push_back(std::move(sp));
            break;
        case RoutineTask::Wait::Realtime:
            t->until += m_time.realtimeSinceStartup();
            m_polled.push_back(std::move(sp));
            break;
        default:
            m_polled.push_back(std::move(sp));
            break;
    }
}

bool RoutineScheduler::Ready(const RoutineTask& t) const {
    switch (t.wait) {
        case RoutineTask::Wait::Seconds:
            // The frame check makes even a zero-second wait last until a later frame; without it,
            // a routine resumed from m_nextFrame could pass the polled step of the same RunFrame.
            return t.frameQueued < m_time.frameCount() && m_time.time() >= t.until;
        case RoutineTask::Wait::Realtime:
            return t.frameQueued < m_time.frameCount() && m_time.realtimeSinceStartup() >= t.until;
        case RoutineTask::Wait::Async:
            return t.op == nullptr || t.op->isDone();
        case RoutineTask::Wait::Task:
            return !t.awaited || t.awaited->done;
        default:
            return true;
    }
}

inline void RoutineScheduler::Resume(RoutineTask* t, std::shared_ptr<RoutineTask>* slot) {
    if (t->done) return;
    // Resuming can nest, as a running routine may start another, so the outer slot is saved and
    // put back afterwards.
    auto* outer = m_resuming;
    m_resuming = slot;
    // The old wait is cleared before resuming because the routine may record its next one during
    // the call.
    t->wait = RoutineTask::Wait::None;
    t->op = nullptr;
    if (t->opHold) t->opHold.reset();
    if (t->awaited) t->awaited.reset();
    t->running = true;
    t->leaf.resume();
    m_resuming = outer;
    t->running = false;
    if (t->done || t->stopRequested) Finish(t);
}

void RoutineScheduler::Finish(RoutineTask* t) {
    // Erasing the task from its list below may drop the last other reference.
    auto keep = t->shared_from_this();
    bool wasRunning = t->root && !t->done;
    // Set before the frame is destroyed, so a destructor in it that calls Stop on this task
    // returns early. Routines awaiting the task also see it as finished.
    t->done = true;
    t->wait = RoutineTask::Wait::None;
    t->opHold.reset();
    t->awaited.reset();
    if (t->root) {
        auto root = Routine::Handle::from_address(t->root.address());
        // Copied out because the promise is destroyed along with the frame. Errors of nested
        // routines arrive here too if the awaiting ones let them through.
        std::exception_ptr err = root.promise().error;
        t->root = {};
        t->leaf = {};
        root.destroy();  // frees the whole chain of nested frames
        if (err) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                CoreLog(LogLevel::Error, std::string("routine failed: ") + e.what());
            } catch (...) {
                CoreLog(LogLevel::Error, "routine failed with an unknown exception");
            }
        }
    }
    (void)wasRunning;
    if (m_live) --m_live;
    auto& owned = t->owner ? t->owner->m_routines : m_all;
    auto it = std::find(owned.begin(), owned.end(), keep);
    if (it != owned.end()) owned.erase(it);
}

void RoutineScheduler::RunList(std::vector<std::shared_ptr<RoutineTask>>& list, bool polled) {
    if (list.empty()) return;
    // Swap out the list first: routines that wait again land in the fresh list.
    std::vector<std::shared_ptr<RoutineTask>> work;
    // The vectors trade storage so that their capacity is reused from pass to pass.
    work.swap(m_scratch);
    work.swap(list);
    for (auto& t : work) {
        if (t->done || t->wait == RoutineTask::Wait::None) continue;
        if (polled && !Ready(*t)) {
            // Not ready yet, so it goes back in the queue with its deadline and frame number
            // unchanged.
            list.push_back(std::move(t));
            continue;
        }
        RoutineTask* raw = t.get();
        Resume(raw, &t);  // t may be moved into a wait list while it runs
    }
    work.clear();
    m_scratch.swap(work);
}

void RoutineScheduler::RunFixed() {
    RunList(m_fixed, false);
}

void RoutineScheduler::RunFrame() {
    // Next-frame waits run before polled ones, so a routine resumed here that then awaits a
    // finished task or operation need not queue, and one that awaits an unfinished one is polled
    // in this same frame.
    RunList(m_nextFrame, false);
    RunList(m_polled, true);
}

void RoutineScheduler::RunEndOfFrame() {
    RunList(m_endOfFrame, false);
}

}  // namespace lumora::engine
