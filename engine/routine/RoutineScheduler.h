#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace lumora::engine {

class Component;
class Time;

// Owns every started routine of one Engine and resumes each at its point in the frame.
// Wait lists keep their capacity between frames, so a steady frame allocates nothing.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : m_time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first suspension.
    Coroutine Start(Routine r, Component* owner);
    // Ends the routine at its suspension point and frees its frame (deferred until it suspends
    // when it is running right now). A stopped routine never resumes.
    void Stop(const std::shared_ptr<RoutineTask>& task);
    void StopAll();

    void Enqueue(RoutineTask* task);
    // Enqueue for the frame-step waits, which need no polling.
    void EnqueueStep(RoutineTask* task);

    // Frame steps.
    void RunFixed();
    void RunFrame();  // next-frame, timed, request and routine waits
    void RunEndOfFrame();

    size_t liveCount() const { return m_live; }

private:
    void Resume(RoutineTask* t, std::shared_ptr<RoutineTask>* slot);
    std::shared_ptr<RoutineTask> TakeReference(RoutineTask* t);
    void Finish(RoutineTask* t);
    bool Ready(const RoutineTask& t) const;
    void RunList(std::vector<std::shared_ptr<RoutineTask>>& list, bool polled);

    const Time& m_time;
    std::vector<std::shared_ptr<RoutineTask>> m_nextFrame, m_endOfFrame, m_fixed, m_polled;
    std::vector<std::shared_ptr<RoutineTask>> m_scratch;
    std::vector<std::shared_ptr<RoutineTask>> m_all;  // engine-owned routines (no component)
    size_t m_live = 0;
    // The list slot that owns the routine being resumed: re-queueing moves it instead of
    // taking a new reference.
    std::shared_ptr<RoutineTask>* m_resuming = nullptr;
};

}  // namespace lumora::engine
