/*
 * Exposes the frame's input state to scripts as the static class "Input", with "Touch" objects and
 * the TouchPhase and KeyCode enums. The Input lambdas forward to the input of the engine they are
 * given, so the rules on ranges and frames are those of the Input class. Keys and phases cross the
 * script boundary as plain integers, which ties the enum tables at the end to the C++ enums.
 * Touches are handed out as copies, separate from the live list.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

// One touch as scripts read it (Input.GetTouch(i)).
class TouchInfo : public Object {
public:
    // Copies the touch, so an object that a script keeps still shows the frame it was read in and
    // does not follow the finger.
    explicit TouchInfo(const Touch& t) : touch(t) {}
    const char* TypeName() const override { return "Touch"; }
    Touch touch;
};

// Stands in as the registrar's type, since the Input class has static members only and needs no
// object.
struct InputTag {};

}  // namespace

void RegisterInputClasses() {
    ClassRegistrar<TouchInfo> touchReg{
        "Touch", [](auto& c) {
            c.Base("Object").Doc("One finger on the screen, as Input.GetTouch reads it");
            c.Property("fingerId", [](const TouchInfo& t) {
                 return t.touch.fingerId;
             }).Doc("The finger's number, the same while it stays down");
            c.Property("position", [](const TouchInfo& t) {
                 return t.touch.position;
             }).Doc("Where the finger is, in screen pixels");
            // Set when the touch begins and left alone by later moves, so during a drag it still
            // holds the starting point.
            c.Property("rawPosition", [](const TouchInfo& t) {
                 return t.touch.rawPosition;
             }).Doc("Where the finger is, unfiltered, in screen pixels");
            // The sum of the finger's moves within this frame; it is zero in the frame the touch
            // begins and while the finger rests.
            c.Property("deltaPosition", [](const TouchInfo& t) {
                 return t.touch.deltaPosition;
             }).Doc("How far the finger moved since the last frame");
            // Holds the deltaTime given to BeginFrame, refreshed in each frame for resting fingers
            // too.
            c.Property("deltaTime", [](const TouchInfo& t) {
                 return t.touch.deltaTime;
             }).Doc("Seconds since the finger last moved");
            c.Property("tapCount", [](const TouchInfo& t) {
                 return t.touch.tapCount;
             }).Doc("How many quick taps this touch makes");
            // Passed as an integer so that scripts can compare it with the TouchPhase values
            // registered below.
            c.Property("phase", [](const TouchInfo& t) {
                 return static_cast<int>(t.touch.phase);
             }).Doc("The touch's TouchPhase");
        }};

    ClassRegistrar<InputTag> inputReg{
        "Input", [](auto& c) {
            c.Static().Doc("Keys, mouse and touches as of this frame");
            // A code outside the key range reads as not held, without an error; the same goes for
            // GetKeyDown and GetKeyUp.
            c.StaticMethod("GetKey", [](Engine& eng, int k) {
                 return eng.input().GetKey(static_cast<KeyCode>(k));
             }).Doc("Whether the key (a KeyCode) is held", {"key"});
            c.StaticMethod("GetKeyDown", [](Engine& eng, int k) {
                 return eng.input().GetKeyDown(static_cast<KeyCode>(k));
             }).Doc("Whether the key went down this frame", {"key"});
            c.StaticMethod("GetKeyUp", [](Engine& eng, int k) {
                 return eng.input().GetKeyUp(static_cast<KeyCode>(k));
             }).Doc("Whether the key came up this frame", {"key"});
            // Mouse buttons are covered because they live in the same key set as the keyboard.
            c.StaticProperty("anyKey", [](Engine& eng) {
                 return eng.input().anyKey();
             }).Doc("Whether any key or mouse button is held");
            c.StaticProperty("anyKeyDown", [](Engine& eng) {
                 return eng.input().anyKeyDown();
             }).Doc("Whether any key or mouse button went down this frame");
            c.StaticProperty("mousePosition", [](Engine& eng) {
                 return eng.input().mousePosition();
             }).Doc("The pointer's position in screen pixels");
            // Numbers outside 0 to 6 give false.
            c.StaticMethod("GetMouseButton", [](Engine& eng, int b) {
                 return eng.input().GetMouseButton(b);
             }).Doc("Whether the mouse button (0 left, 1 right, 2 middle) is held", {"button"});
            c.StaticMethod("GetMouseButtonDown", [](Engine& eng, int b) {
                 return eng.input().GetMouseButtonDown(b);
             }).Doc("Whether the mouse button went down this frame", {"button"});
            c.StaticMethod("GetMouseButtonUp", [](Engine& eng, int b) {
                 return eng.input().GetMouseButtonUp(b);
             }).Doc("Whether the mouse button came up this frame", {"button"});
            // The sum of the scroll events applied this frame, back to zero in the next one
            // without any.
            c.StaticProperty("mouseScrollDelta", [](Engine& eng) {
                 return eng.input().mouseScrollDelta();
             }).Doc("The scroll wheel's movement this frame");
            // Includes the simulated mouse touch, and a lifted finger for the one frame in which
            // its phase is Ended or Canceled.
            c.StaticProperty("touchCount", [](Engine& eng) {
                 return eng.input().touchCount();
             }).Doc("How many fingers are on the screen");
            // An index out of range still gives an object, a default Touch with fingerId 0 and
            // phase Began, so scripts should compare with touchCount first.
            c.StaticMethod("GetTouch", [](Engine& eng, int i) {
                 return std::make_shared<TouchInfo>(eng.input().GetTouch(i));
             }).Doc("The touch at this index, from 0", {"index"});
            // Builds a new list with new objects at each read; a loop does better to read it once
            // and keep the result.
            c.StaticProperty("touches", [](Engine& eng) {
                 ValueList l;
                 for (const Touch& t : eng.input().touches())
                     l.emplace_back(std::make_shared<TouchInfo>(t));
                 return l;
             }).Doc("Every touch of this frame, as GetTouch reads them one by one");
            // Turning it off does not remove a held mouse touch at once: the next BeginFrame marks
            // it Canceled and the one after erases it.
            c.StaticProperty(
                 "simulateTouchWithMouse",
                 [](Engine& eng) { return eng.input().simulateTouchWithMouse; },
                 [](Engine& eng, bool on) { eng.input().simulateTouchWithMouse = on; })
                .Doc("Whether the held left mouse button counts as a touch (fingerId 0)");
            c.StaticProperty("inputString", [](Engine& eng) {
                 return eng.input().inputString();
             }).Doc("The characters typed this frame; \\b for Backspace, \\n for Return");
            c.StaticProperty("compositionString", [](Engine& eng) {
                 return eng.input().compositionString();
             }).Doc("The text an input method is composing, not yet typed");
            // Also drops touches, typed text, the composition and events still waiting, effective
            // immediately.
            c.StaticMethod("ResetInputAxes", [](Engine& eng) {
                 eng.input().ResetInputAxes();
             }).Doc("Forgets every held key and button until they are pressed again");
        }};

    // These numbers must equal those of the TouchPhase enum in Touch.h, because phases are cast to
    // and from int without a lookup.
    EnumRegistrar touchPhase{
        "TouchPhase",
        {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}},
        "What a touch did this frame"};

    // Names only some of the keys. The query methods take any integer, so a key without a name
    // here can still be tested by its number.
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
                           {"Menu", 319}},
                          "The keys scripts can test"};
}

}  // namespace lumora::engine
