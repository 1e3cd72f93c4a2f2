/*
 * Checks the coroutine helpers and the frame pump that resumes waiting coroutines. The fixture
 * plays one frame by calling the pump's phases in order with a clock of its own, so each resume
 * can be tied to an exact phase and time. The later tests attach a pump or a looper to a real
 * engine and let its frame loop do the driving. Scripts mostly append to a global log table, whose
 * joined text shows the order of events.
 */
#include "LuaFixture.h"
#include "engine/log/Console.h"
#include "luabind/Coroutines.h"
#include "luabind/FramePump.h"

using namespace lumora::luabind;

class CoroutineTest : public LuaTest {
protected:
    // One frame of 0.1 s in the engine's order: a fixed step, Update, LateUpdate, end of frame.
    void Frame() {
        // The clock moves before the phases run, so the first frame already sees 0.1 s.
        time += 0.1;
        pump.FixedUpdate(0.02f);
        pump.Update(0.1f, 0.1f, time);
        pump.LateUpdate();
        pump.EndOfFrame();
    }
    std::string Log() { return Run("return table.concat(log, ' ')").AsText(); }

    // The Lua state belongs to the base class, so it exists before the pump is built and outlives
    // it.
    FramePump pump{lua};
    double time = 0;
};

TEST_F(CoroutineTest, HelpersAreGlobals) {
    for (const char* g : {"WaitForSeconds", "WaitForFixedUpdate", "WaitForEndOfFrame", "Yield",
                          "StopCoroutine", "WrapLuaCoroutine", "StartCoroutine"})
        EXPECT_TRUE(Run(std::string("return type(") + g + ") == 'function'").AsBool()) << g;
}

TEST_F(CoroutineTest, PhasesAndSeconds) {
    Run(R"(
        log = {}
        StartCoroutine(function(tag)
            log[#log + 1] = tag
            WaitForFixedUpdate()  log[#log + 1] = 'fixed'
            Yield()               log[#log + 1] = 'frame'
            WaitForEndOfFrame()   log[#log + 1] = 'end'
            WaitForSeconds(0.25)  log[#log + 1] = 'secs'
        end, 'start')
    )");
    // StartCoroutine runs the function at once up to its first wait and passes the extra argument
    // on to it, so the tag is logged before a frame has run.
    EXPECT_EQ(Log(), "start");
    Frame();  // fixed step resumes, then Yield waits for the frame phase of the next frame
    EXPECT_EQ(Log(), "start fixed");
    Frame();  // frame, then end of that frame
    EXPECT_EQ(Log(), "start fixed frame end");
    // The wait began at the end of the second frame, at 0.2 s, and is due at 0.45 s. The frames at
    // 0.3 and 0.4 s are too early; the one at 0.5 s resumes it.
    Frame();
    Frame();
    EXPECT_EQ(Log(), "start fixed frame end");
    Frame();  // 0.25 s after t = 0.2
    EXPECT_EQ(Log(), "start fixed frame end secs");
    EXPECT_EQ(lua.coroutines()->waiting(), 0);
}

TEST_F(CoroutineTest, StoppedNeverResumesAndErrorsAreLogged) {
    std::vector<std::string> errors;
    auto& console = lumora::engine::Debug::console();
    // The callback refers to the local errors list, so it is unsubscribed before the test ends.
    auto id =
        console.Subscribe([&](const std::string& c, const std::string&, lumora::engine::LogType t) {
            if (t == lumora::engine::LogType::Error) errors.push_back(c);
        });
    Run(R"(
        log = {}
        co = StartCoroutine(function() while true do Yield() log[#log + 1] = 'tick' end end)
        StartCoroutine(function() Yield() error('inside') end)
    )");
    Frame();
    Frame();  // a Yield resumes in the frame after the one that parked it
    Run("StopCoroutine(co)");
    Frame();
    Frame();
    // The loop would tick again in the last two frames if the stop had no effect.
    EXPECT_EQ(Log(), "tick");
    // A coroutine that failed is finished, so the later frames do not log its error again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("inside"), std::string::npos);
    EXPECT_NE(errors[0].find("stack traceback"), std::string::npos);
    EXPECT_NE(ErrorOf("WaitForSeconds(1)").find("must be called inside a coroutine"),
              std::string::npos);
    console.Unsubscribe(id);
}

TEST_F(CoroutineTest, WrapLuaCoroutineSteps) {
    Run(R"(
        n = 0
        step = WrapLuaCoroutine(function(k) for i = 1, k do n = n + 1 coroutine.yield() end end, 2)
        a, b, c = step(), step(), step()
    )");
    // The argument 2 is bound when wrapping. Two calls each reach a yield and return true; the
    // third runs off the end of the loop and returns false without touching n. A fourth call on
    // the finished coroutine returns false again and raises nothing.
    EXPECT_EQ(Run("return n").AsInteger(), 2);
    EXPECT_EQ(Run("return tostring(a) .. tostring(b) .. tostring(c) .. tostring(step())").AsText(),
              "truetruefalsefalse");
}

TEST_F(CoroutineTest, PumpCallsScriptPhases) {
    Run(R"(
        log = {}
        function Update(dt, udt) log[#log + 1] = 'U' .. dt end
        function LateUpdate() log[#log + 1] = 'L' end
        function FixedUpdate(fdt) log[#log + 1] = 'F' end
    )");
    Frame();
    EXPECT_EQ(Log().substr(0, 1), "F");
    EXPECT_NE(Log().find("L"), std::string::npos);
    Run("function Update() error('update failed') end");
    Frame();  // logged, the frame goes on
    // Both frames are counted, so an error in the script's Update neither escapes into C++ nor
    // holds up the count.
    EXPECT_EQ(pump.frames(), 2);
}

#include "engine/core/Engine.h"

TEST_F(LuaTest, PumpRunsOnTheEngineFrameLoop) {
    lumora::engine::Engine engine;
    lua.setEngine(&engine);
    FramePump pump(lua);
    pump.Attach(engine);
    Run(R"(
        updates, fixed = 0, 0
        function Update() updates = updates + 1 end
        function FixedUpdate() fixed = fixed + 1 end
        StartCoroutine(function() WaitForSeconds(1) done = true end)
    )");
    engine.RunFrames(30, 0.05f);  // 1.5 s
    // Update runs once per frame, 30 times. FixedUpdate follows its own step of 0.02 s, and 1.5 s
    // holds 75 of those.
    EXPECT_EQ(Run("return updates").AsInteger(), 30);
    EXPECT_EQ(Run("return fixed").AsInteger(), 75);
    EXPECT_TRUE(Run("return done").AsBool());
    pump.Detach();
    engine.RunFrames(2, 0.05f);
    EXPECT_EQ(Run("return updates").AsInteger(), 30);
}

#include "engine/scene/GameObject.h"
#include "luabind/LuaLooper.h"

// As in the player: scripts start with the looper in a frame that is already running, after the
// engine has been up a while, and a frame may be long.
TEST_F(LuaTest, WaitForSecondsCountsFromTheCallOnTheClockOfTimeTime) {
    using namespace lumora::engine;
    Engine engine;
    lua.setEngine(&engine);
    // Puts 0.3 s on the engine's clock, so a wait wrongly counted from zero would show up.
    engine.RunFrames(6, 0.05f);
    Run(R"(
        waited = {}
        function Measure(tag)
            StartCoroutine(function()
                local t0 = Time.time
                WaitForSeconds(0.5)
                waited[tag] = Time.time - t0
            end)
        end
    )");
    auto host = GameObject::Create("Lua", engine);
    FrameHookId starter = 0;
    auto startEarlyIn = [&](float frame, std::function<void()> fn) {
        // The hook removes itself, so the function runs once, in the input phase of the step made
        // just below. That step finishes before the lambda returns, so the locals referred to are
        // still alive.
        starter = engine.AddFrameHook(FramePhase::Input, [&, fn] {
            engine.RemoveFrameHook(starter);
            fn();
        });
        engine.Step(frame);
    };
    // A wait counted from the clock before this 0.3 s frame would end about 0.3 s too early and
    // miss the lower bound below.
    startEarlyIn(0.3f, [&] {
        host->AddComponent<LuaLooper>()->SetLuaState(&lua);
        Run("Measure('first')");
    });
    engine.Step(0.05f);
    startEarlyIn(0.3f, [&] { Run("Measure('later')"); });  // before this frame's script phase
    // Twenty frames make 1 s, enough for both waits of 0.5 s to end.
    engine.RunFrames(20, 0.05f);
    for (const char* tag : {"first", "later"}) {
        double seen = Run(std::string("return waited.") + tag).AsNumber();
        // The small margin allows for rounding in the summed frame times.
        EXPECT_GE(seen, 0.5 - 1e-4) << tag;
        EXPECT_LT(seen, 0.55 + 1e-4) << tag;  // resumed in the first frame past the wait
    }
}
