// The script surface of the event-forwarding components.
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "scripting/ButtonDragHandle.h"
#include "scripting/ButtonLongPress.h"
#include "scripting/EventTriggerListener.h"
#include "scripting/LuaBehaviour.h"
#include "scripting/UIClickHandler.h"

namespace lumora {
namespace {

using namespace engine;
using Fn = std::shared_ptr<ScriptFunction>;
using Framework::LuaBehaviour;

// A template, so that it fits any behaviour class that has these members; the one use below is for
// Framework.LuaBehaviour. The lambdas spell out the parameters a script passes, which also keeps
// overloaded members and default arguments usable: a plain member pointer is ambiguous for the
// former and loses the latter.
template <class C>
void LuaBehaviourSurface(ClassBuilder<C>& c) {
    c.Method("AddUpdateFunc", [](C& b, const Fn& f) {
         b.AddUpdateFunc(f);
     }).Doc("Calls the function every frame with deltaTime", {"func"});
    c.Method("AddClick", [](C& b, GameObject* go, const Fn& f) {
         b.AddClick(go, f);
     }).Doc("Calls the function with the button's object on each click", {"go", "func"});
    // The second form under the same name, for scripts that pass three arguments. The flag is
    // still handed on to AddClick.
    c.Method("AddClick", [](C& b, GameObject* go, const Fn& f,
                            bool needSound) { b.AddClick(go, f, needSound); })
        .Doc("Calls the function with the button's object on each click (needSound is ignored)",
             {"go", "func", "needSound"});
    c.Method("AddToggle", [](C& b, GameObject* go, const Fn& f) { b.AddToggle(go, f); })
        .Doc("Calls the function with the toggle's object and true when it turns on",
             {"go", "func"});
    c.Method("AddSlider", [](C& b, GameObject* go, const Fn& f) { b.AddSlider(go, f); })
        .Doc("Calls the function with the slider's object and value when it changes",
             {"go", "func"});
    // The two functions have the same type, so swapping them would compile unnoticed: the first is
    // for an unchanged position, the second for a new one.
    c.Method("AddScrollView",
             [](C& b, GameObject* go, const Fn& f1, const Fn& f2) { b.AddScrollView(go, f1, f2); })
        .Doc("Calls onSame with an unchanged scroll position, onChange with a new one",
             {"go", "onSame", "onChange"});
    c.Method("AddLongPress", [](C& b, GameObject* go, const Fn& f) { b.AddLongPress(go, f); })
        .Doc("Calls the function with the object when a press is held (ButtonLongPress)",
             {"go", "func"});
    c.Method("AddPressDown", [](C& b, GameObject* go, const Fn& f) { b.AddPressDown(go, f); })
        .Doc("Calls the function with the object when a press starts (ButtonPressDown)",
             {"go", "func"});
    c.Method("AddPressUp", [](C& b, GameObject* go, const Fn& f) {
         b.AddPressUp(go, f);
     }).Doc("Calls the function with the object when a press ends (ButtonPressUp)", {"go", "func"});
    c.Method("RemoveLongPress", [](C& b, GameObject* go) {
         b.RemoveLongPress(go);
     }).Doc("Drops the long-press function of that object", {"go"});
    c.Method("RemoveToggle", [](C& b, GameObject* go) {
         b.RemoveToggle(go);
     }).Doc("Drops the toggle function of that object", {"go"});
    c.Method("RemoveSlider", [](C& b, GameObject* go) {
         b.RemoveSlider(go);
     }).Doc("Drops the slider function of that object", {"go"});
    c.Method("RemoveClick", [](C& b, GameObject* go) {
         b.RemoveClick(go);
     }).Doc("Drops the click function of that button and its run-time listeners", {"go"});
    c.Method("ClearClick", [](C& b) { b.ClearClick(); }).Doc("Drops every click function");
    c.Method("ClearToggle", [](C& b) { b.ClearToggle(); }).Doc("Drops every toggle function");
    c.Method("ClearLongPress", [](C& b) {
         b.ClearLongPress();
     }).Doc("Drops every long-press function");
    c.Method("ClearSlider", [](C& b) { b.ClearSlider(); }).Doc("Drops every slider function");
    // The script name differs from the member it runs: this calls CleanUp and nothing else, so the
    // component itself is not destroyed by it.
    c.Method("OnDestroy", [](C& b) {
         b.CleanUp();
     }).Doc("Drops every function it holds (as when it is destroyed)");
    c.Method("OnClick", [](C& b) {
         b.OnClick();
     }).Doc("Calls OnClick of the Lua table named after its object");
    c.Method("OnClickEvent", [](C& b, GameObject* go) {
         b.OnClickEvent(go);
     }).Doc("Calls OnClick of the Lua table named after its object, with this object", {"go"});
    // Only a getter is given, and the lambda returns by value, so a script reads what was stored
    // at the time of the call.
    c.Property("srb", [](C& b) {
         return b.srb;
     }).Doc("The last scroll position a bound scroll view reported");
}

// Classes registered here stand after any base that is also registered here: LuaBehaviour after
// Framework.LuaBehaviour, the axis and pointer events after BaseEventData. Keep that order when
// adding one. Bases such as View, UIBehaviour and MonoBehaviour are named by text only and come
// from elsewhere.
void RegisterInFile() {
    // Unqualified, LuaBehaviour means the Framework class here: the using-declaration in this
    // unnamed namespace hides lumora::LuaBehaviour.
    ClassRegistrar<LuaBehaviour> frameworkLuaBehaviour{
        "Framework.LuaBehaviour", [](auto& c) {
            c.Base("View").Doc(
                "A panel's bridge to Lua: binds its controls' events to script functions");
            c.Constructor().Doc("A new behaviour, for AddComponent");
            LuaBehaviourSurface(c);
        }};

    // The qualification is needed, since the bare name would register the Framework class a second
    // time. No methods are added; the base named below already carries the whole surface.
    ClassRegistrar<lumora::LuaBehaviour> luaBehaviour{
        "LuaBehaviour", [](auto& c) {
            c.Base("Framework.LuaBehaviour").Doc("Framework.LuaBehaviour under a global name");
            c.Constructor().Doc("A new behaviour, for AddComponent");
        }};

    // The event takes two lambdas, the first to attach a script function and the second to detach.
    // This pattern is repeated for the press and release detectors below.
    ClassRegistrar<ButtonLongPress> longPress{
        "ButtonLongPress", [](auto& c) {
            c.Base("UIBehaviour")
                .Doc(
                    "Raises onLongPress after a press is held, and again while held when "
                    "repeating");
            c.Constructor().Doc("A new long-press detector, for AddComponent");
            // The three timing settings are bound as data members, so a script's write goes to the
            // member itself with no function in between to check its range.
            c.Field("holdTime", &ButtonLongPress::holdTime).Doc("Seconds a press must be held");
            c.Field("isRepeat", &ButtonLongPress::isRepeat)
                .Doc("Whether it raises again while held");
            c.Field("repeatRate", &ButtonLongPress::repeatRate)
                .Doc("Seconds between repeated raises");
            c.Event(
                 "onLongPress",
                 [](ButtonLongPress& b, const Fn& f) {
                     // A null function is skipped here, because the listener would otherwise
                     // dereference it on the first raise.
                     if (f)
                         b.onLongPress.AddListener([f] {
                             // Asked on each raise, not once when attaching: the captured pointer
                             // keeps the function object alive, but its script function may have
                             // been disposed of in the meantime.
                             if (f->IsValid()) f->Call({});
                         });
                 },
                 [](ButtonLongPress& b, const Fn&) { b.onLongPress.RemoveAllListeners(); })
                .Doc("Called when the press has been held long enough");
            // States that the event passes no values. AddUIEventListener compares this with its
            // reType: none matches at 0 and 0, while "float" asks for 1 and is refused. The word
            // template is required because the type of c is a template parameter of the lambda;
            // without it the < would be read as a comparison.
            c.template EventArgs<>();
        }};

    // The event is called onLongPress here too, although it is raised as soon as the press starts.
    // Scripts tell the moments apart by the component class, not by the event name.
    ClassRegistrar<ButtonPressDown> pressDown{
        "ButtonPressDown", [](auto& c) {
            c.Base("UIBehaviour").Doc("Raises onLongPress the moment a press starts on its object");
            c.Constructor().Doc("A new press detector, for AddComponent");
            c.Event(
                 "onLongPress",
                 [](ButtonPressDown& b, const Fn& f) {
                     // Same rule as for the long press: no null function is attached, and validity
                     // is tested when the event is raised.
                     if (f)
                         b.onLongPress.AddListener([f] {
                             if (f->IsValid()) f->Call({});
                         });
                 },
                 [](ButtonPressDown& b, const Fn&) { b.onLongPress.RemoveAllListeners(); })
                .Doc("Called when a press starts");
            // Declares an event without values, so a script listener attached through the bridge
            // receives the object alone.
            c.template EventArgs<>();
        }};

    // The third detector with the same event name and the same way of attaching. Detaching ignores
    // the function passed in and clears the whole listener list: what was stored is a lambda
    // around the function, which offers nothing to compare with.
    ClassRegistrar<ButtonPressUp> pressUp{
        "ButtonPressUp", [](auto& c) {
            c.Base("UIBehaviour")
                .Doc("Raises onLongPress when a press that started on its object ends");
            c.Constructor().Doc("A new release detector, for AddComponent");
            c.Event(
                 "onLongPress",
                 [](ButtonPressUp& b, const Fn& f) {
                     if (f)
                         b.onLongPress.AddListener([f] {
                             if (f->IsValid()) f->Call({});
                         });
                 },
                 [](ButtonPressUp& b, const Fn&) { b.onLongPress.RemoveAllListeners(); })
                .Doc("Called when the press ends, wherever the pointer is");
            // No values here either, so the three detectors can be used with the same listener
            // signature.
            c.template EventArgs<>();
        }};

    ClassRegistrar<UIClickHandler> clickHandler{
        "UIClickHandler", [](auto& c) {
            c.Base("MonoBehaviour").Doc("A click callback that ignores multi-touch");
            c.Constructor().Doc("A new click handler, for AddComponent");
            // Get is offered in four forms, by object or transform and with or without the sound
            // flag. Each lambda fixes the parameter types, which picks the C++ overload; the
            // address of an overloaded function alone would be ambiguous.
            c.StaticMethod("Get", [](GameObject* go) {
                 return UIClickHandler::Get(go);
             }).Doc("The handler on the object, added when missing", {"go"});
            c.StaticMethod(
                 "Get", [](GameObject* go, bool sound) { return UIClickHandler::Get(go, sound); })
                .Doc("The handler on the object, added when missing (sound is ignored)",
                     {"go", "sound"});
            // Saves a script that holds only a transform from fetching its object first.
            c.StaticMethod("Get", [](Transform* t) {
                 return UIClickHandler::Get(t);
             }).Doc("The handler on the transform's object, added when missing", {"transform"});
            c.StaticMethod("Get",
                           [](Transform* t, bool sound) { return UIClickHandler::Get(t, sound); })
                .Doc("The handler on the transform's object, added when missing (sound is ignored)",
                     {"transform", "sound"});
            c.Method("RemoveAllHandler", &UIClickHandler::RemoveAllHandler)
                .Doc("Drops every click callback; with true, destroys the handler too",
                     {"isDestroy"});
            // Attach and detach both hand the script function itself to the handler, so one
            // function can be taken off while others stay, unlike the press detectors above.
            c.Event(
                 "onPointerClick", [](UIClickHandler& h, const Fn& f) { h.AddClick(f); },
                 [](UIClickHandler& h, const Fn& f) { h.RemoveClick(f); })
                .Doc("Called on a single-finger click");
        }};

// Makes two script members per event. For onPointerEnter, the property onPointerEnter stores
// WrapPointer(f) in the field of that name, and the method OnPointerEnter(eventData) calls the C++
// handler, doing nothing when the data is nil. The property is write-only because the field holds
// the wrapped form, not the function the script assigned. Both script names are made from the C++
// names, so they cannot drift apart. It uses the name c and therefore works only inside a builder
// lambda.
#define LUMORA_TRIGGER_FIELD(field, Entry, Wrap, Data)                     \
    c.WriteOnlyProperty(#field, [](EventTriggerListener& l, const Fn& f) { \
         l.field = EventTriggerListener::Wrap(f);                          \
     }).Doc("Function called with (object, event data) on " #Entry);       \
    c.Method(#Entry, [](EventTriggerListener& l, Data* e) {                \
         if (e) l.Entry(*e);                                               \
     }).Doc("Runs " #field " as the event would", {"eventData"});

    // A script can assign a function to each event or run a handler itself with event data it
    // already has, for example to pass an event on to another listener.
    ClassRegistrar<EventTriggerListener> trigger{
        "EventTriggerListener", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc(
                    "One assignable function per pointer and selection event, called with (object, "
                    "event data)");
            c.Constructor().Doc("A new listener, for AddComponent");
            c.StaticMethod("Get", [](GameObject* go) {
                 return EventTriggerListener::Get(go);
             }).Doc("The listener on the object, added when missing", {"go"});
            // Wrap and Data belong together: WrapPointer with PointerEventData, WrapAxis with
            // AxisEventData, WrapBase with BaseEventData. Scroll and drop count as pointer events;
            // move is the one axis event; update-selected, select, deselect, submit and cancel
            // carry the base data.
            LUMORA_TRIGGER_FIELD(onPointerEnter, OnPointerEnter, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onPointerExit, OnPointerExit, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onPointerDown, OnPointerDown, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onPointerUp, OnPointerUp, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onPointerClick, OnPointerClick, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onInitializePotentialDrag, OnInitializePotentialDrag, WrapPointer,
                                 PointerEventData)
            LUMORA_TRIGGER_FIELD(onBeginDrag, OnBeginDrag, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onDrag, OnDrag, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onEndDrag, OnEndDrag, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onDrop, OnDrop, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onScroll, OnScroll, WrapPointer, PointerEventData)
            LUMORA_TRIGGER_FIELD(onUpdateSelected, OnUpdateSelected, WrapBase, BaseEventData)
            LUMORA_TRIGGER_FIELD(onSelect, OnSelect, WrapBase, BaseEventData)
            LUMORA_TRIGGER_FIELD(onDeselect, OnDeselect, WrapBase, BaseEventData)
            LUMORA_TRIGGER_FIELD(onMove, OnMove, WrapAxis, AxisEventData)
            LUMORA_TRIGGER_FIELD(onSubmit, OnSubmit, WrapBase, BaseEventData)
            LUMORA_TRIGGER_FIELD(onCancel, OnCancel, WrapBase, BaseEventData)
        }};
#undef LUMORA_TRIGGER_FIELD

    // Only the constructor is registered: a script adds the component and has nothing to set or
    // attach on it, since the drags are reported through GlobalListener.
    ClassRegistrar<ButtonDragHandle> dragHandle{
        "ButtonDragHandle", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc(
                    "Reports its object's drags to GlobalListener (OnBeginDrag, OnDrag, OnDrop, "
                    "OnEndDrag)");
            c.Constructor().Doc("A new drag reporter, for AddComponent");
        }};

    ClassRegistrar<EventSystem> eventSystem{
        "EventSystem", [](auto& c) {
            c.Base("UIBehaviour")
                .Doc(
                    "Sends pointer and keyboard input to the UI: raycasts, clicks, drags and "
                    "selection");
            c.Constructor().Doc("A new event system, for AddComponent");
            // Asks the engine passed to the call instead of a global, so scripts of different
            // engines each get the event system of their own.
            c.StaticProperty("current", [](engine::Engine& e) {
                 return e.eventSystem();
             }).Doc("The event system in use");
            c.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
                .Doc("How far in pixels a press moves before it drags");
            // Given as a property and not as a field; a script changes the selection through
            // SetSelectedGameObject below.
            c.Property("currentSelectedGameObject", &EventSystem::currentSelectedGameObject)
                .Doc("The selected object, or nil");
            // The event system takes shared ownership, so the raw pointer is exchanged for the
            // object's own shared pointer. The null test must come first, as shared() is called on
            // the object; nil becomes a null pointer, which clears the selection.
            c.Method("SetSelectedGameObject", [](EventSystem& s, GameObject* go) {
                 s.SetSelectedGameObject(go ? go->shared() : nullptr);
             }).Doc("Selects an object (nil: none)", {"go"});
            // The lambda fixes the form without arguments, so a script cannot ask about one
            // particular pointer.
            c.Method("IsPointerOverGameObject", [](EventSystem& s) {
                 return s.IsPointerOverGameObject();
             }).Doc("Whether the pointer is over a UI element");
        }};

    // Registered ahead of the two event kinds that name it as their base, which get used, Use and
    // selectedObject from here.
    ClassRegistrar<BaseEventData> baseEvent{
        "BaseEventData", [](auto& c) {
            c.Base("Object").Doc("The data of a UI event");
            // Reading and marking are separate: used is a property, and a script sets the mark by
            // calling Use.
            c.Property("used", &BaseEventData::used).Doc("Whether a handler has used the event");
            c.Method("Use", &BaseEventData::Use).Doc("Marks the event as used");
            c.Field("selectedObject", &BaseEventData::selectedObject).Doc("The selected object");
        }};

    ClassRegistrar<AxisEventData> axisEvent{
        "AxisEventData", [](auto& c) {
            c.Base("BaseEventData").Doc("The data of a move event (arrow keys)");
            c.Field("moveVector", &AxisEventData::moveVector).Doc("The raw move direction");
            // No names are registered in this function for the directions, unlike the mouse
            // buttons, so scripts compare with the numbers listed in the doc text.
            c.Field("moveDir", &AxisEventData::moveDir)
                .Doc("The move direction: 0 left, 1 up, 2 right, 3 down, 4 none");
        }};

    // This is the data that the pointer, drag, drop and scroll functions of EventTriggerListener
    // receive as their second argument. Most of it is bound as plain fields, so what a handler
    // writes lands in the event object itself and is seen by whoever reads that object next.
    ClassRegistrar<PointerEventData> pointerEvent{
        "PointerEventData", [](auto& c) {
            c.Base("BaseEventData")
                .Doc(
                    "The data of a pointer event: where, which button, what it pressed and "
                    "dragged");
            c.Field("position", &PointerEventData::position).Doc("The pointer's screen position");
            c.Field("delta", &PointerEventData::delta)
                .Doc("How far the pointer moved since the last event");
            c.Field("pressPosition", &PointerEventData::pressPosition)
                .Doc("Where the press started");
            c.Field("scrollDelta", &PointerEventData::scrollDelta).Doc("The scroll this event");
            // Compare with the names registered at the end of this function, for instance
            // PointerEventData.InputButton.Right for 1.
            c.Field("button", &PointerEventData::button)
                .Doc("The button, a PointerEventData.InputButton value");
            c.Field("pointerId", &PointerEventData::pointerId)
                .Doc("The pointer's number: a finger, or negative for a mouse button");
            c.Field("clickCount", &PointerEventData::clickCount).Doc("How many clicks in a row");
            c.Field("clickTime", &PointerEventData::clickTime)
                .Doc("The unscaled time of the last click");
            c.Field("dragging", &PointerEventData::dragging).Doc("Whether the pointer is dragging");
            c.Field("eligibleForClick", &PointerEventData::eligibleForClick)
                .Doc("Whether a release now would click");
            c.Field("useDragThreshold", &PointerEventData::useDragThreshold)
                .Doc("Whether dragging waits for the drag threshold");
            c.Field("pointerEnter", &PointerEventData::pointerEnter)
                .Doc("The object the pointer is over");
            c.Field("pointerPress", &PointerEventData::pointerPress)
                .Doc("The object that took the press");
            // Can differ from pointerPress: when the object under the pointer does not take the
            // press itself, this one still names it.
            c.Field("rawPointerPress", &PointerEventData::rawPointerPress)
                .Doc("The object first pressed, whether or not it took the press");
            c.Field("pointerDrag", &PointerEventData::pointerDrag).Doc("The object being dragged");
            // Nil is a normal value for this camera and the next, so scripts have to test before
            // using them.
            c.Field("pressEventCamera", &PointerEventData::pressEventCamera)
                .Doc("The camera of the press (nil on overlay canvases)");
            c.Field("enterEventCamera", &PointerEventData::enterEventCamera)
                .Doc("The camera of the last enter (nil on overlay canvases)");
            c.Method("IsPointerMoving", &PointerEventData::IsPointerMoving)
                .Doc("Whether the pointer moved this event");
            c.Method("IsScrolling", &PointerEventData::IsScrolling)
                .Doc("Whether the scroll wheel moved this event");
        }};
    // The numbers are written out by hand, not taken from a C++ enum, so they must be kept equal
    // to the values the button field holds.
    EnumRegistrar inputButton{"PointerEventData.InputButton",
                              {{"Left", 0}, {"Right", 1}, {"Middle", 2}},
                              "Mouse buttons of pointer events"};
}

}  // namespace

// The one name this source exports; the rest sits in the unnamed namespace, along with its
// using-directives. ScriptingLayer.cpp declares it by hand, so a change of name or parameters has
// to be made there as well. It has no guard of its own against a second run: the call_once in
// RegisterScriptingLayer provides that, and also registers the core and Lua host layers first.
void RegisterScriptingClasses() {
    RegisterInFile();
}

}  // namespace lumora
