/*
 * Publishes the frame clock to scripts as static properties. A getter or setter receives the
 * Engine the call is made for and goes through e.time(), so nothing here holds a clock of its own
 * and two engines in one process keep separate times. Writes pass through Time's setters and so
 * get the same range checks as calls from C++.
 */
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

// The static Time surface reads the clock of the engine the call is made for.
template <class F>
auto Read(F f) {
    // Captures f by value, so the returned getter stays usable after Read has returned.
    return [f](Engine& e) { return f(e.time()); };
}

}  // namespace

void RegisterTimeClasses() {
    ClassRegistrar<Time> reg{
        "Time", [](auto& c) {
            c.Static().Doc("The frame clock: frame times, total times and time scale");
            // Given a getter alone, a property offers scripts no way to write it; the ones with a
            // second lambda can be set.
            c.StaticProperty("deltaTime", Read([](Time& t) { return t.deltaTime(); }))
                .Doc("Seconds the last frame took, scaled by timeScale");
            c.StaticProperty("unscaledDeltaTime",
                             Read([](Time& t) { return t.unscaledDeltaTime(); }))
                .Doc("Seconds the last frame took, unscaled");
            c.StaticProperty("smoothDeltaTime", Read([](Time& t) { return t.smoothDeltaTime(); }))
                .Doc("deltaTime smoothed over recent frames");
            c.StaticProperty("time", Read([](Time& t) { return t.time(); }))
                .Doc("Scaled seconds since start-up, as of this frame");
            c.StaticProperty("unscaledTime", Read([](Time& t) { return t.unscaledTime(); }))
                .Doc("Unscaled seconds since start-up, as of this frame");
            c.StaticProperty("fixedTime", Read([](Time& t) { return t.fixedTime(); }))
                .Doc("Scaled seconds at the latest fixed step");
            c.StaticProperty("realtimeSinceStartup",
                             Read([](Time& t) { return t.realtimeSinceStartup(); }))
                .Doc("Wall-clock seconds since start-up, read now");
            c.StaticProperty("frameCount", Read([](Time& t) { return t.frameCount(); }))
                .Doc("Frames run since start-up");
            // A script that writes 0 reads back 0.0001, the smallest step the setter keeps.
            c.StaticProperty("fixedDeltaTime", Read([](Time& t) { return t.fixedDeltaTime(); }),
                             [](Engine& e, float v) { e.time().setFixedDeltaTime(v); })
                .Doc("Seconds between fixed steps");
            // Writing -1 stores 0, which reads back as paused.
            c.StaticProperty("timeScale", Read([](Time& t) { return t.timeScale(); }),
                             [](Engine& e, float v) { e.time().setTimeScale(v); })
                .Doc("How fast scaled time runs (1 normal, 0 paused)");
            // Writing 0 or less changes nothing, so a script reads back the earlier limit.
            c.StaticProperty("maximumDeltaTime", Read([](Time& t) { return t.maximumDeltaTime(); }),
                             [](Engine& e, float v) { e.time().setMaximumDeltaTime(v); })
                .Doc("The longest a frame's deltaTime may read");
        }};
}

}  // namespace lumora::engine
