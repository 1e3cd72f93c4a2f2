/*
 * Checks what a console prints and what it hands to subscribers, two paths that work
 * independently: turning printing off silences the sink and leaves delivery running. The later
 * tests build a Console on top of another, a view, and follow messages between the two:
 * subscribers on either hear writes to both, while a line is printed by the console it was written
 * to. Views live in inner scopes so that their destruction, which takes their subscribers away, is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/log/Console.h"

using namespace lumora::engine;

namespace {
struct Captured {
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, LogType>> messages;
};

// Both callbacks keep a reference to cap, so it has to live as long as c can still log. The line
// arrives as a string_view and is copied into a string within the call.
Captured& Attach(Console& c, Captured& cap) {
    c.SetSink([&cap](LogType, std::string_view line) { cap.lines.emplace_back(line); });
    c.Subscribe([&cap](const std::string& m, const std::string&, LogType t) {
        cap.messages.emplace_back(m, t);
    });
    return cap;
}
}  // namespace

TEST(Console, EachLevelPrintsItsPrefixAndDeliversItsType) {
    struct Case {
        void (*log)(Console&);
        const char* line;
        LogType type;
    } cases[] = {
        {[](Console& c) { c.Log("a"); }, "[Log] a", LogType::Log},
        {[](Console& c) { c.LogWarning("b"); }, "[Warning] b", LogType::Warning},
        {[](Console& c) { c.LogError("c"); }, "[Error] c", LogType::Error},
        {[](Console& c) { c.LogAssertion("d"); }, "[Assert] d", LogType::Assert},
        {[](Console& c) { c.LogException(std::runtime_error("e")); }, "[Exception] e",
         LogType::Exception},
        {[](Console& c) { c.LogException("f"); }, "[Exception] f", LogType::Exception},
    };
    for (auto& k : cases) {
        // A new console for each case, so exactly one line and one message are expected.
        Console c;
        Captured cap;
        Attach(c, cap);
        k.log(c);
        ASSERT_EQ(cap.lines.size(), 1u);
        EXPECT_EQ(cap.lines[0], k.line);
        ASSERT_EQ(cap.messages.size(), 1u);
        // Subscribers get the text without its prefix: in "[Log] a" the bracket is found at 4, and
        // 6 onwards is "a".
        EXPECT_EQ(cap.messages[0].first,
                  std::string(k.line).substr(std::string(k.line).find("] ") + 2));
        EXPECT_EQ(cap.messages[0].second, k.type);
    }
    // The numeric values are fixed too, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
    EXPECT_STREQ(LogTypeName(LogType::Warning), "Warning");
}

TEST(Console, StackTraceReachesSubscribers) {
    Console c;
    c.SetPrintEnabled(false);
    std::string trace;
    c.Subscribe([&](const std::string&, const std::string& t, LogType) { trace = t; });
    c.Write(LogType::Error, "boom", "at f()\nat g()");
    EXPECT_EQ(trace, "at f()\nat g()");
}

TEST(Console, SubscriberMayUnsubscribeItselfAndOthersDuringDelivery) {
    Console c;
    c.SetPrintEnabled(false);
    int first = 0, second = 0, third = 0;
    // Declared ahead because the first callback reads them by reference when a message arrives,
    // after both have been assigned.
    Console::SubscriptionId id1 = 0, id2 = 0;
    id1 = c.Subscribe([&](const std::string&, const std::string&, LogType) {
        ++first;
        c.Unsubscribe(id1);
        c.Unsubscribe(id2);  // not yet called in this delivery: must not be called
    });
    id2 = c.Subscribe([&](const std::string&, const std::string&, LogType) { ++second; });
    c.Subscribe([&](const std::string&, const std::string&, LogType) { ++third; });
    c.Log("x");
    // On x the first callback removes itself and the second, and the third still runs; on y the
    // third is alone, which makes its count 2.
    c.Log("y");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(third, 2);
    EXPECT_EQ(c.subscriberCount(), 1u);
}

TEST(Console, LoggingFromASubscriberPrintsButDoesNotFeedBack) {
    Console c;
    Captured cap;
    c.SetSink([&](LogType, std::string_view line) { cap.lines.emplace_back(line); });
    int calls = 0;
    // The nested Log prints after the outer line but is not delivered again; otherwise this
    // callback would call itself without end.
    c.Subscribe([&](const std::string& m, const std::string&, LogType) {
        ++calls;
        c.Log("echo " + m);
    });
    c.Log("x");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cap.lines, (std::vector<std::string>{"[Log] x", "[Log] echo x"}));
}

TEST(Console, ThrowingSubscriberDoesNotStopOthers) {
    Console c;
    c.SetPrintEnabled(false);
    int after = 0;
    // Subscribed first, so the counter below shows that delivery went on past the throw; an
    // exception escaping from Log would fail the test as well.
    c.Subscribe(
        [](const std::string&, const std::string&, LogType) { throw std::runtime_error("bad"); });
    c.Subscribe([&](const std::string&, const std::string&, LogType) { ++after; });
    c.Log("x");
    EXPECT_EQ(after, 1);
}

TEST(Console, ManyThreadsLogWhileSubscribersComeAndGo) {
    Console c;
    c.SetPrintEnabled(false);
    // Atomic because the callback may run on several logging threads at once.
    std::atomic<int> seen{0};
    c.Subscribe([&](const std::string&, const std::string&, LogType) { seen.fetch_add(1); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) c.LogWarning("w");
        });
    // Subscribing and unsubscribing overlaps with the logging, and the permanent subscriber must
    // still miss none of the 4 * 500 messages.
    for (int i = 0; i < 200; ++i) {
        auto id = c.Subscribe([](const std::string&, const std::string&, LogType) {});
        c.Unsubscribe(id);
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(seen.load(), 2000);
}

TEST(Console, AnEnginesViewHearsTheProcessWhileItLives) {
    Console process;
    Captured printed;
    Attach(process, printed);
    std::vector<std::string> older, newer;
    auto recorder = [](std::vector<std::string>& to) {
        // The returned callback refers to the vector, so the vectors are declared outside the
        // scopes of the views that use them.
        return [&to](const std::string& m, const std::string&, LogType) { to.push_back(m); };
    };
    {
        Console a(process);
        a.SetPrintEnabled(false);
        a.Subscribe(recorder(older));
        {
            Console b(process);
            b.Subscribe(recorder(newer));
            process.Log("from code without an engine");
            a.LogWarning("from the older engine");
            // One from Attach on the process console and one on each view.
            EXPECT_EQ(process.subscriberCount(), 3u);
        }
        // The newer view went with its subscribers; the older one is still served.
        process.Log("after the newer went");
        EXPECT_EQ(process.subscriberCount(), 2u);
    }
    process.Log("after both");
    EXPECT_EQ(process.subscriberCount(), 1u);

    const std::vector<std::string> both{"from code without an engine", "from the older engine"};
    EXPECT_EQ(newer, both);
    EXPECT_EQ(older, (std::vector<std::string>{"from code without an engine",
                                               "from the older engine", "after the newer went"}));
    EXPECT_EQ(printed.messages.size(), 4u);  // the process's subscribers hear a view's writes
    // Each console prints what is written to it, by its own settings.
    EXPECT_EQ(printed.lines,
              (std::vector<std::string>{"[Log] from code without an engine",
                                        "[Log] after the newer went", "[Log] after both"}));
}

TEST(Console, AViewPrintsItsOwnWritesWithItsOwnSettings) {
    Console process;
    process.SetPrintEnabled(false);
    std::vector<std::string> lines;
    {
        Console view(process);
        view.SetSink([&](LogType, std::string_view line) { lines.emplace_back(line); });
        std::vector<std::string> heard;
        // A subscriber that logs is printed, not fed back to the subscribers.
        view.Subscribe([&](const std::string& m, const std::string&, LogType) {
            heard.push_back(m);
            view.Log("echo of " + m);
        });
        view.LogError("x");
        // The echo is written to the view, so it comes out on the view's sink although y itself
        // went to the process.
        process.Log("y");  // printed by the process (off), heard by the view
        EXPECT_EQ(heard, (std::vector<std::string>{"x", "y"}));
        EXPECT_EQ(view.subscriberCount(), 1u);
    }
    process.Log("after the view");  // its sink went with it
    EXPECT_EQ(lines, (std::vector<std::string>{"[Error] x", "[Log] echo of x", "[Log] echo of y"}));
}

TEST(Debug, WritesToTheProcessConsoleThatEveryEngineHears) {
    Console& process = Debug::console();
    // This console is shared by the whole test program, so its print setting is saved here and
    // restored below.
    const bool wasPrinting = process.printEnabled();
    process.SetPrintEnabled(false);
    std::vector<std::string> got;
    {
        Console engineView(process);
        engineView.Subscribe(
            [&](const std::string& m, const std::string&, LogType) { got.push_back(m); });
        Debug::LogError("to every engine");
    }
    // The view is gone by now, so got must still hold one message.
    Debug::Log("heard by none");
    process.SetPrintEnabled(wasPrinting);
    EXPECT_EQ(got, std::vector<std::string>{"to every engine"});
}
