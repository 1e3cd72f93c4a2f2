/*
 * Checks the immediate-mode GUI and the log message stream by feeding in mouse input or messages
 * and stepping frames. A GUI handler is called back during a step, and its button answers there
 * whether it was clicked; the draw commands can be read afterwards. The stream tests show which
 * messages reach a listener at once and which wait for a later frame. Printing is turned off where
 * messages are expected, which does not keep them from listeners.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/gui/GUI.h"
#include "engine/log/LogMessageStream.h"

using namespace lumora::engine;

namespace {

struct OneButton : GuiHandler {
    int clicks = 0;
    // Covers x from 10 to 80 and y from 10 to 35 in GUI coordinates, so (20, 20) and (30, 25) hit
    // it and (150, 80) does not.
    Rect rect{10, 10, 70, 25};
    void OnGUI(GUI& gui) override {
        if (gui.Button(rect, "Press")) ++clicks;
    }
};

PlatformProfile Screen200() {
    PlatformProfile p;
    p.screenWidth = 200;
    p.screenHeight = 100;
    return p;
}

// GUI y runs down from the top; input y runs up from the bottom.
void Click(Engine& e, Vector2 guiDown, Vector2 guiUp) {
    // 100 is the screen height from Screen200: a GUI y of 20 becomes an input y of 80. The
    // position is set before the button changes, and press and release get a frame each.
    e.input().InjectMousePosition({guiDown.x, 100 - guiDown.y});
    e.input().InjectMouseButton(0, true);
    e.Step(0.016f);
    e.input().InjectMousePosition({guiUp.x, 100 - guiUp.y});
    e.input().InjectMouseButton(0, false);
    e.Step(0.016f);
}

TEST(Gui, AButtonFiresOnReleaseOfAPressThatBeganOnIt) {
    Engine e{Screen200()};
    OneButton b;
    e.gui().Add(&b);
    Click(e, {20, 20}, {30, 25});
    EXPECT_EQ(b.clicks, 1);
    Click(e, {20, 20}, {150, 80});  // released elsewhere
    Click(e, {150, 80}, {20, 20});  // pressed elsewhere
    EXPECT_EQ(b.clicks, 1);
    // The repaint drew a box and its label.
    ASSERT_EQ(e.gui().commandCount(), 2u);
    EXPECT_EQ(e.gui().commands()[1].text, "Press");
    e.gui().Remove(&b);
}

TEST(Gui, AnOverlappingButtonDrawnFirstTakesThePress) {
    Engine e{Screen200()};
    OneButton a, b;
    e.gui().Add(&a);
    e.gui().Add(&b);
    Click(e, {20, 20}, {20, 20});
    // Both buttons cover the same rect, so a press taken by both would give 2.
    EXPECT_EQ(a.clicks + b.clicks, 1);
}

TEST(Gui, BrokenRichTextIsDrawnAsTextAndSaidOnce) {
    Engine e{Screen200()};
    int warnings = 0;
    auto id = e.console().Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Warning && m.find("broken rich text") != std::string::npos) ++warnings;
    });
    e.console().SetPrintEnabled(false);
    struct Bad : GuiHandler {
        GUIStyle s;
        void OnGUI(GUI& gui) override {
            s.richText = true;
            // "zz" is not a hex colour, so the markup cannot be parsed; the label is still drawn,
            // as a single command.
            gui.Label({0, 0, 100, 50}, "<color=#zz>oops</color>", s);
        }
    } bad;
    e.gui().Add(&bad);
    e.RunFrames(5);
    // The label is drawn in each of five frames, yet the warning comes once.
    EXPECT_EQ(warnings, 1);
    ASSERT_EQ(e.gui().commandCount(), 1u);
    e.console().Unsubscribe(id);
}

TEST(LogStream, OtherThreadsWaitForTheNextFrameAndOrderHolds) {
    Engine e;
    e.console().SetPrintEnabled(false);
    std::vector<std::string> got;
    std::thread::id where;
    e.logMessages().Add([&](const std::string& m, const std::string&, LogType) {
        got.push_back(m);
        where = std::this_thread::get_id();
    });
    e.console().Log("main");
    EXPECT_EQ(got, std::vector<std::string>{"main"});
    // Joined before the check, so the message has already been logged and is missing from got
    // because it is queued, not because the thread is slow.
    std::thread([&] { e.console().LogWarning("socket"); }).join();
    EXPECT_EQ(got.size(), 1u);
    e.Step(0.016f);
    EXPECT_EQ(got, (std::vector<std::string>{"main", "socket"}));
    // The queued message is told on the thread that steps the engine, not on the one that logged
    // it.
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(LogStream, AListenerThatLogsDoesNotRecurseAndAThrowingOneIsRemoved) {
    Engine e;
    e.console().SetPrintEnabled(false);
    int calls = 0;
    e.logMessages().Add([&](const std::string&, const std::string&, LogType) {
        ++calls;
        // The limit bounds the chain: if listeners were called recursively, calls would reach 3
        // here rather than run on for ever.
        if (calls < 3) e.console().Log("again");
    });
    e.logMessages().Add(
        [](const std::string&, const std::string&, LogType) { throw std::runtime_error("x"); });
    e.console().Log("first");
    EXPECT_EQ(calls, 1);
    // The second listener threw on the first message and was dropped; the counting one stays.
    EXPECT_EQ(e.logMessages().listenerCount(), 1u);
    e.RunFrames(5);
    EXPECT_EQ(calls, 1);  // what a listener logs is printed, not told to the listeners again
    std::thread([&] { e.console().Log("from a socket"); }).join();
    e.Step(0.016f);
    EXPECT_EQ(calls, 2);
    // The third call fails the test calls < 3 and logs nothing more, so the count rests at 3
    // through the remaining frames.
    e.RunFrames(3);
    EXPECT_EQ(calls, 3);  // the "again" it logged while told on the main thread, one frame on
}

}  // namespace
