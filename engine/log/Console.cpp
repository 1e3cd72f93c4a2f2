/*
 * Prints messages and passes them to subscribers, for the process console and for views of it.
 * Write prints with its own console's sink and settings, then calls Deliver on the process
 * console, where each view has subscribed a relay into its own Deliver. The mutex is held only
 * while state is copied or edited, never while a callback runs, so a subscriber can subscribe,
 * unsubscribe or log without deadlock.
 */
#include "engine/log/Console.h"

#include <cstdio>

namespace lumora::engine {

namespace {
// Delivery of a message logged by a subscriber would feed back into the subscribers; such
// messages are printed only.
thread_local int t_deliveryDepth = 0;
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    // Reached only by a value outside the enum, such as a number cast to LogType.
    return "Log";
}

const char* Console::Prefix(LogType type) {
    switch (type) {
        case LogType::Error:
            return "[Error] ";
        case LogType::Assert:
            return "[Assert] ";
        case LogType::Warning:
            return "[Warning] ";
        case LogType::Log:
            return "[Log] ";
        case LogType::Exception:
            return "[Exception] ";
    }
    return "[Log] ";
}

Console::Console() = default;

// The view keeps a pointer to the process console and uses it in its destructor, so that console
// must outlive it.
Console::Console(Console& process) : m_process(&process) {
    m_relay = process.Subscribe([this](const std::string& condition, const std::string& trace,
                                       LogType type) { Deliver(type, condition, trace); });
}

Console::~Console() {
    // The relay captures this view's address, so it has to leave the process console when the view
    // goes.
    if (m_process) m_process->Unsubscribe(m_relay);
}

void Console::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Console::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Console::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Console::LogAssertion(std::string_view message) {
    Write(LogType::Assert, message);
}
void Console::LogException(std::string_view message) {
    Write(LogType::Exception, message);
}
void Console::LogException(const std::exception& e) {
    Write(LogType::Exception, e.what());
}

void Console::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(m_mutex);
        // The copied pointer keeps the sink alive through the call even if SetSink replaces it
        // meanwhile.
        sink = m_sink;
    }
    if (m_print.load(std::memory_order_relaxed)) {
        std::string line;
        // 12 is the length of the longest prefix, "[Exception] ".
        line.reserve(message.size() + 12);
        line.append(Prefix(type)).append(message);
        if (sink && *sink) {
            try {
                (*sink)(type, line);
            } catch (...) {
            }
        } else {
            line.push_back('\n');
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    }
    // A view's own subscribers hear it through the process, as every other engine's do.
    if (t_deliveryDepth == 0) (m_process ? m_process : this)->Deliver(type, message, stackTrace);
}

void Console::Deliver(LogType type, std::string_view message, std::string_view stackTrace) {
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
        std::lock_guard lock(m_mutex);
        snapshot = m_subscribers;
    }
    if (snapshot.empty()) return;
    const std::string condition(message);
    const std::string trace(stackTrace);
    // A count and not a flag, because deliveries nest: the process goes to 1, a view's relay to 2
    // and back to 1. A flag cleared by the inner call would let later subscribers' messages be
    // delivered again.
    ++t_deliveryDepth;
    for (auto& e : snapshot) {
        // The snapshot may still hold an entry that an earlier subscriber in this pass removed.
        if (!e->live.load(std::memory_order_acquire)) continue;
        try {
            e->fn(condition, trace, type);
        } catch (...) {
            // A failing subscriber must not stop the others nor the caller.
        }
    }
    --t_deliveryDepth;
}

Console::SubscriptionId Console::Subscribe(Subscriber fn) {
    // Ids start at 1, so 0 can mean that nothing was subscribed, and Unsubscribe(0) finds no
    // entry.
    if (!fn) return 0;
    std::lock_guard lock(m_mutex);
    auto e = std::make_shared<Entry>();
    e->id = m_nextId++;
    e->fn = std::move(fn);
    m_subscribers.push_back(e);
    return e->id;
}

void Console::Unsubscribe(SubscriptionId id) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_subscribers.begin(); it != m_subscribers.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->live.store(false, std::memory_order_release);
            m_subscribers.erase(it);
            return;
        }
    }
}

size_t Console::subscriberCount() const {
    std::lock_guard lock(m_mutex);
    return m_subscribers.size();
}

void Console::SetSink(Sink sink) {
    // An empty function is stored as a null pointer, which sends Write back to stderr.
    auto p = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard lock(m_mutex);
    m_sink = std::move(p);
}

Console& Debug::console() {
    // Built on first use, and the language makes that initialization happen once even when threads
    // race to it.
    static Console c;
    return c;
}

}  // namespace lumora::engine
