// Input injection for scripts: how script authors and tests drive a headless shell's pointer
// and keys from Lua (Input.InjectMouseButton(0, true), ...).
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

// An empty tag that gives ClassRegistrar a type for these static methods; no instance is made
// here.
struct InputInjection {};

}  // namespace

// Registers under the same script name, "Input", that RegisterInputClasses uses. Each lambda
// reaches the input of the engine it is handed and only queues an event, so a script sees the
// result after the next BeginFrame.
void RegisterInputInjectClasses() {
    ClassRegistrar<InputInjection> inject{
        "Input", [](auto& c) {
            c.Static();
            // The number is cast unchecked; InjectKey ignores codes that KeyIndex rejects, 0 among
            // them.
            c.StaticMethod("InjectKey", [](Engine& eng, int k, bool down) {
                 eng.input().InjectKey(static_cast<KeyCode>(k), down);
             }).Doc("Presses (down true) or releases a key, as a device would", {"key", "down"});
            // Down and up are queued together and take effect in the same frame, so a script
            // should test GetKeyDown or GetKeyUp, not GetKey.
            c.StaticMethod("InjectKeyPress", [](Engine& eng, int k) {
                 eng.input().InjectKeyPress(static_cast<KeyCode>(k));
             }).Doc("Presses a key this frame and releases it the next", {"key"});
            c.StaticMethod("InjectMousePosition", [](Engine& eng, float x, float y) {
                 eng.input().InjectMousePosition({x, y});
             }).Doc("Moves the pointer to this screen position", {"x", "y"});
            // Buttons 0 to 6 are accepted; other numbers are ignored.
            c.StaticMethod("InjectMouseButton", [](Engine& eng, int b, bool down) {
                 eng.input().InjectMouseButton(b, down);
             }).Doc("Presses (down true) or releases a mouse button", {"button", "down"});
            c.StaticMethod("InjectMouseScroll", [](Engine& eng, float x, float y) {
                 eng.input().InjectMouseScroll({x, y});
             }).Doc("Turns the scroll wheel by this much", {"x", "y"});
            c.StaticMethod("InjectText", [](Engine& eng, const std::string& text) {
                 eng.input().InjectText(text);
             }).Doc("Types this text (UTF-8), as a keyboard would", {"text"});
            c.StaticMethod("InjectComposition", [](Engine& eng, const std::string& text) {
                 eng.input().InjectComposition(text);
             }).Doc("Sets the input method's uncommitted text (\"\" ends it)", {"text"});
            c.StaticMethod(
                 "InjectTouch",
                 [](Engine& eng, int finger, int phase, float x, float y) {
                     // The phase is a TouchPhase number, so 0 puts the finger down and 3 lifts it.
                     // Finger 0 here is a real finger, distinct from the touch the mouse
                     // simulates.
                     eng.input().InjectTouch(finger, static_cast<TouchPhase>(phase), {x, y});
                 })
                .Doc("Reports a finger in a TouchPhase at a screen position",
                     {"fingerId", "phase", "x", "y"});
        }};
}

}  // namespace lumora::engine
