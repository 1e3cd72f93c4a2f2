// Input injection for scripts: how script authors and tests drive a headless shell's pointer
// and keys from Lua (Input.InjectMouseButton(0, true), ...).
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

Input& In() {
    Engine* e = Engine::Current();
    if (!e) throw ReflectError("Input: no engine is running");
    return e->input();
}

struct InputInjection {};

}  // namespace

void RegisterInputInjectClasses() {
    ClassRegistrar<InputInjection> inject{
        "Input", [](auto& c) {
            c.Static();
            c.StaticMethod("InjectKey", [](int k, bool down) {
                 In().InjectKey(static_cast<KeyCode>(k), down);
             }).Doc("Presses (down true) or releases a key, as a device would", {"key", "down"});
            c.StaticMethod("InjectKeyPress", [](int k) {
                 In().InjectKeyPress(static_cast<KeyCode>(k));
             }).Doc("Presses a key this frame and releases it the next", {"key"});
            c.StaticMethod("InjectMousePosition", [](float x, float y) {
                 In().InjectMousePosition({x, y});
             }).Doc("Moves the pointer to this screen position", {"x", "y"});
            c.StaticMethod("InjectMouseButton", [](int b, bool down) {
                 In().InjectMouseButton(b, down);
             }).Doc("Presses (down true) or releases a mouse button", {"button", "down"});
            c.StaticMethod("InjectMouseScroll", [](float x, float y) {
                 In().InjectMouseScroll({x, y});
             }).Doc("Turns the scroll wheel by this much", {"x", "y"});
            c.StaticMethod("InjectTouch",
                           [](int finger, int phase, float x, float y) {
                               In().InjectTouch(finger, static_cast<TouchPhase>(phase), {x, y});
                           })
                .Doc("Reports a finger in a TouchPhase at a screen position",
                     {"fingerId", "phase", "x", "y"});
        }};
}

}  // namespace lumora::engine
