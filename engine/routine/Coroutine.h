#pragma once

#include <memory>

#include "engine/routine/RoutineTask.h"

namespace lumora::engine {

// Handle of a started routine. Empty when the start failed. `co_await handle` inside another
// routine waits until this one has finished.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineTask> t) : m_task(std::move(t)) {}

    bool valid() const { return m_task != nullptr; }
    explicit operator bool() const { return valid(); }
    bool isDone() const { return !m_task || m_task->done; }
    bool running() const { return m_task && !m_task->done; }
    const std::shared_ptr<RoutineTask>& task() const { return m_task; }
    bool operator==(const Coroutine& o) const { return m_task == o.m_task; }

private:
    std::shared_ptr<RoutineTask> m_task;
};

}  // namespace lumora::engine
