#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

Time* Now() {
    Engine* e = Engine::Current();
    return e ? &e->time() : nullptr;
}

template <class F>
auto Read(F f) {
    return [f]() -> decltype(f(std::declval<Time&>())) {
        Time* t = Now();
        return t ? f(*t) : decltype(f(*t)){};
    };
}

// The static Time surface reads the current engine's clock.

}  // namespace

void RegisterTimeClasses() {
    ClassRegistrar<Time> reg{
        "Time", [](auto& c) {
            c.Static();
            c.StaticProperty("deltaTime", Read([](Time& t) { return t.deltaTime(); }));
            c.StaticProperty("unscaledDeltaTime",
                             Read([](Time& t) { return t.unscaledDeltaTime(); }));
            c.StaticProperty("smoothDeltaTime", Read([](Time& t) { return t.smoothDeltaTime(); }));
            c.StaticProperty("time", Read([](Time& t) { return t.time(); }));
            c.StaticProperty("unscaledTime", Read([](Time& t) { return t.unscaledTime(); }));
            c.StaticProperty("fixedTime", Read([](Time& t) { return t.fixedTime(); }));
            c.StaticProperty("realtimeSinceStartup",
                             Read([](Time& t) { return t.realtimeSinceStartup(); }));
            c.StaticProperty("frameCount", Read([](Time& t) { return t.frameCount(); }));
            c.StaticProperty("fixedDeltaTime", Read([](Time& t) { return t.fixedDeltaTime(); }),
                             [](float v) {
                                 if (Time* t = Now()) t->setFixedDeltaTime(v);
                             });
            c.StaticProperty("timeScale", Read([](Time& t) { return t.timeScale(); }), [](float v) {
                if (Time* t = Now()) t->setTimeScale(v);
            });
            c.StaticProperty("maximumDeltaTime", Read([](Time& t) { return t.maximumDeltaTime(); }),
                             [](float v) {
                                 if (Time* t = Now()) t->setMaximumDeltaTime(v);
                             });
        }};
}

}  // namespace lumora::engine
