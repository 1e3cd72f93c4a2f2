#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::engine {

// The engine's log types, with the engine's numeric values (scripts compare against them).
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// "Log", "Warning", ... as scripts and the debug overlay name the types.
const char* LogTypeName(LogType type);

// The engine console: every message is printed with a level prefix ("[Warning] text") to the
// sink (stderr by default) and handed to the log-message subscribers. Callable from any thread;
// subscribers run on the thread that logged.
//
// The process has one console (Debug::console()). An engine's console is a view of it: what is
// written there is printed by the view's own settings and heard by every subscriber of the
// process, and the view's subscribers hear every message of the process while the engine lives,
// so they (and its sink) go with the engine.
class Console {
public:
    // (condition, stackTrace, type): the shape of the engine's log-message stream.
    using Subscriber = std::function<void(const std::string& condition,
                                          const std::string& stackTrace, LogType type)>;
    // Receives every printed line, prefix included, without a trailing newline.
    using Sink = std::function<void(LogType type, std::string_view line)>;
    using SubscriptionId = uint64_t;

    Console();
    // A view of `process` (an engine's console).
    explicit Console(Console& process);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void Log(std::string_view message);
    void LogWarning(std::string_view message);
    void LogError(std::string_view message);
    void LogAssertion(std::string_view message);
    void LogException(std::string_view message);
    void LogException(const std::exception& e);
    // Any type, with an optional stack trace passed on to subscribers.
    void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Safe to call from inside a subscriber (also for itself): a removed subscriber is not called
    // again by any delivery that starts after Unsubscribe returns.
    SubscriptionId Subscribe(Subscriber fn);
    void Unsubscribe(SubscriptionId id);
    size_t subscriberCount() const;

    // nullptr restores stderr.
    void SetSink(Sink sink);
    // Printing off keeps delivery to subscribers (tests and a quiet player).
    void SetPrintEnabled(bool on) { m_print.store(on, std::memory_order_relaxed); }
    bool printEnabled() const { return m_print.load(std::memory_order_relaxed); }

    // "[Log] ", "[Warning] ", "[Error] ", "[Assert] ", "[Exception] ".
    static const char* Prefix(LogType type);

private:
    // Hands a message to the subscribers, whether or not it is printed.
    void Deliver(LogType type, std::string_view message, std::string_view stackTrace);

    struct Entry {
        SubscriptionId id;
        Subscriber fn;
        std::atomic<bool> live{true};
    };

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_subscribers;
    std::shared_ptr<const Sink> m_sink;
    SubscriptionId m_nextId = 1;
    std::atomic<bool> m_print{true};
    Console* m_process = nullptr;
    SubscriptionId m_relay = 0;
};

// Static script-style facade over the process console, for code with no engine at hand; every
// live engine's console hears it.
class Debug {
public:
    static void Log(std::string_view message) { console().Log(message); }
    static void LogWarning(std::string_view message) { console().LogWarning(message); }
    static void LogError(std::string_view message) { console().LogError(message); }
    static void LogAssertion(std::string_view message) { console().LogAssertion(message); }
    static void LogException(std::string_view message) { console().LogException(message); }
    static void LogException(const std::exception& e) { console().LogException(e); }

    static Console& console();
};

}  // namespace lumora::engine
