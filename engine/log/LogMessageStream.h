#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Console.h"

namespace lumora::engine {

class ScriptFunction;

// The log-message stream as the game code sees it: every console message, delivered on the main
// thread. A message logged on another thread (the socket, the file log) waits for the next
// frame; one logged by a listener while it is being told of another waits too, so a listener
// that logs cannot recurse without end.
class LogMessageStream {
public:
    using Listener = Console::Subscriber;
    using ListenerId = uint64_t;
    static constexpr size_t kQueueLimit = 1024;

    // The constructing thread is the main thread.
    explicit LogMessageStream(Console& console);
    ~LogMessageStream();
    LogMessageStream(const LogMessageStream&) = delete;
    LogMessageStream& operator=(const LogMessageStream&) = delete;

    ListenerId Add(Listener fn);
    // Safe inside a delivery: a removed listener is not called again.
    void Remove(ListenerId id);
    // Script listeners, removed by the function they were added with.
    void AddScript(const std::shared_ptr<ScriptFunction>& fn);
    void RemoveScript(const std::shared_ptr<ScriptFunction>& fn);
    size_t listenerCount() const { return m_listeners.size(); }

    // Hands the waiting messages to the listeners (the engine calls it at the start of a frame).
    void DeliverQueued();
    // Messages dropped because the queue was full; reported with the next delivery.
    uint64_t dropped() const { return m_dropped.load(); }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        std::shared_ptr<ScriptFunction> script;
        bool live = true;
    };
    struct Message {
        std::string condition, stackTrace;
        LogType type;
    };
    void OnMessage(const std::string& condition, const std::string& stackTrace, LogType type);
    void Deliver(const std::string& condition, const std::string& stackTrace, LogType type);

    Console& m_console;
    Console::SubscriptionId m_subscription = 0;
    std::thread::id m_mainThread;
    std::vector<std::shared_ptr<Entry>> m_listeners;  // main thread only
    std::vector<std::shared_ptr<Entry>> m_snapshot;
    ListenerId m_nextId = 1;
    bool m_delivering = false;
    std::mutex m_queueMutex;
    std::deque<Message> m_queue;
    std::vector<Message> m_taken;
    std::atomic<uint64_t> m_dropped{0};
    uint64_t m_droppedReported = 0;
};

}  // namespace lumora::engine
