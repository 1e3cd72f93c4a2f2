#include "engine/log/LogMessageStream.h"

#include <algorithm>

#include "engine/core/CoreLog.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {

LogMessageStream::LogMessageStream(Console& console)
    : m_console(console), m_mainThread(std::this_thread::get_id()) {
    m_subscription = m_console.Subscribe(
        [this](const std::string& c, const std::string& s, LogType t) { OnMessage(c, s, t); });
}

LogMessageStream::~LogMessageStream() {
    m_console.Unsubscribe(m_subscription);
}

LogMessageStream::ListenerId LogMessageStream::Add(Listener fn) {
    if (!fn) return 0;
    auto e = std::make_shared<Entry>();
    e->id = m_nextId++;
    e->fn = std::move(fn);
    m_listeners.push_back(e);
    return e->id;
}

void LogMessageStream::Remove(ListenerId id) {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [id](const auto& e) { return e->id == id; });
    if (it == m_listeners.end()) return;
    (*it)->live = false;
    m_listeners.erase(it);
}

void LogMessageStream::AddScript(const std::shared_ptr<ScriptFunction>& fn) {
    if (!fn) return;
    auto e = std::make_shared<Entry>();
    e->id = m_nextId++;
    e->script = fn;
    m_listeners.push_back(e);
}

void LogMessageStream::RemoveScript(const std::shared_ptr<ScriptFunction>& fn) {
    if (!fn) return;
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [&](const auto& e) {
        return e->script && (e->script == fn || e->script->Equals(*fn));
    });
    if (it == m_listeners.end()) return;
    (*it)->live = false;
    m_listeners.erase(it);
}

void LogMessageStream::OnMessage(const std::string& condition, const std::string& stackTrace,
                                 LogType type) {
    if (std::this_thread::get_id() == m_mainThread && !m_delivering) {
        Deliver(condition, stackTrace, type);
        return;
    }
    std::lock_guard lock(m_queueMutex);
    if (m_queue.size() >= kQueueLimit) {
        m_queue.pop_front();
        m_dropped.fetch_add(1);
    }
    m_queue.push_back({condition, stackTrace, type});
}

void LogMessageStream::DeliverQueued() {
    {
        std::lock_guard lock(m_queueMutex);
        if (m_queue.empty()) return;
        m_taken.assign(std::make_move_iterator(m_queue.begin()),
                       std::make_move_iterator(m_queue.end()));
        m_queue.clear();
    }
    if (uint64_t d = m_dropped.load(); d != m_droppedReported) {
        // Said on the console only: told to the listeners it would itself queue.
        m_droppedReported = d;
        CoreLog(CoreLogLevel::Warning,
                "log stream: " + std::to_string(d) + " messages dropped while the queue was full");
    }
    for (const Message& m : m_taken) Deliver(m.condition, m.stackTrace, m.type);
    m_taken.clear();
}

void LogMessageStream::Deliver(const std::string& condition, const std::string& stackTrace,
                               LogType type) {
    if (m_listeners.empty()) return;
    m_delivering = true;
    m_snapshot = m_listeners;
    for (const auto& e : m_snapshot) {
        if (!e->live) continue;
        try {
            if (e->fn) {
                e->fn(condition, stackTrace, type);
            } else if (e->script && e->script->IsValid()) {
                e->script->Call({Value(condition), Value(stackTrace),
                                 Value(static_cast<int64_t>(static_cast<int>(type)))});
            }
        } catch (const std::exception& ex) {
            // Removed, so its own failure message (queued for the next frame) cannot fail it
            // again and again.
            Remove(e->id);
            CoreLog(CoreLogLevel::Error,
                    std::string("log listener failed and was removed: ") + ex.what());
        }
    }
    m_snapshot.clear();
    m_delivering = false;
}

}  // namespace lumora::engine
