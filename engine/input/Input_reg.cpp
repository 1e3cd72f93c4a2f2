#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

Input& In() {
    Engine* e = Engine::Current();
    if (!e) throw ReflectError("no engine is running");
    return e->input();
}

// One touch as scripts read it (Input.GetTouch(i)).
class TouchInfo : public Object {
public:
    explicit TouchInfo(const Touch& t) : touch(t) {}
    const char* TypeName() const override { return "Touch"; }
    Touch touch;
};

struct InputTag {};

}  // namespace

void RegisterInputClasses() {
    ClassRegistrar<TouchInfo> touchReg{
        "Touch", [](auto& c) {
            c.Base("Object");
            c.Property("fingerId", [](const TouchInfo& t) { return t.touch.fingerId; });
            c.Property("position", [](const TouchInfo& t) { return t.touch.position; });
            c.Property("rawPosition", [](const TouchInfo& t) { return t.touch.rawPosition; });
            c.Property("deltaPosition", [](const TouchInfo& t) { return t.touch.deltaPosition; });
            c.Property("deltaTime", [](const TouchInfo& t) { return t.touch.deltaTime; });
            c.Property("tapCount", [](const TouchInfo& t) { return t.touch.tapCount; });
            c.Property("phase", [](const TouchInfo& t) { return static_cast<int>(t.touch.phase); });
        }};

    ClassRegistrar<InputTag> inputReg{
        "Input", [](auto& c) {
            c.Static();
            c.StaticMethod("GetKey", [](int k) { return In().GetKey(static_cast<KeyCode>(k)); });
            c.StaticMethod("GetKeyDown",
                           [](int k) { return In().GetKeyDown(static_cast<KeyCode>(k)); });
            c.StaticMethod("GetKeyUp",
                           [](int k) { return In().GetKeyUp(static_cast<KeyCode>(k)); });
            c.StaticProperty("anyKey", [] { return In().anyKey(); });
            c.StaticProperty("anyKeyDown", [] { return In().anyKeyDown(); });
            c.StaticProperty("mousePosition", [] { return In().mousePosition(); });
            c.StaticMethod("GetMouseButton", [](int b) { return In().GetMouseButton(b); });
            c.StaticMethod("GetMouseButtonDown", [](int b) { return In().GetMouseButtonDown(b); });
            c.StaticMethod("GetMouseButtonUp", [](int b) { return In().GetMouseButtonUp(b); });
            c.StaticProperty("mouseScrollDelta", [] { return In().mouseScrollDelta(); });
            c.StaticProperty("touchCount", [] { return In().touchCount(); });
            c.StaticMethod("GetTouch",
                           [](int i) { return std::make_shared<TouchInfo>(In().GetTouch(i)); });
            c.StaticMethod("ResetInputAxes", [] { In().ResetInputAxes(); });
        }};

    EnumRegistrar touchPhase{
        "TouchPhase",
        {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}}};

    EnumRegistrar keyCode{"KeyCode",
                          {{"None", 0},
                           {"Backspace", 8},
                           {"Tab", 9},
                           {"Return", 13},
                           {"Escape", 27},
                           {"Space", 32},
                           {"Alpha0", 48},
                           {"Alpha1", 49},
                           {"A", 97},
                           {"D", 100},
                           {"S", 115},
                           {"W", 119},
                           {"UpArrow", 273},
                           {"DownArrow", 274},
                           {"RightArrow", 275},
                           {"LeftArrow", 276},
                           {"Home", 278},
                           {"F1", 282},
                           {"Menu", 319}}};
}

}  // namespace lumora::engine
