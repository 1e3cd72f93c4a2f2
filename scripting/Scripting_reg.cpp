// The script surface of the event-forwarding components.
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

template <class C>
void LuaBehaviourSurface(ClassBuilder<C>& c) {
    c.Method("AddUpdateFunc", [](C& b, const Fn& f) { b.AddUpdateFunc(f); });
    c.Method("AddClick", [](C& b, GameObject* go, const Fn& f) { b.AddClick(go, f); });
    c.Method("AddClick", [](C& b, GameObject* go, const Fn& f, bool needSound) {
        b.AddClick(go, f, needSound);
    });
    c.Method("AddToggle", [](C& b, GameObject* go, const Fn& f) { b.AddToggle(go, f); });
    c.Method("AddSlider", [](C& b, GameObject* go, const Fn& f) { b.AddSlider(go, f); });
    c.Method("AddScrollView",
             [](C& b, GameObject* go, const Fn& f1, const Fn& f2) { b.AddScrollView(go, f1, f2); });
    c.Method("AddLongPress", [](C& b, GameObject* go, const Fn& f) { b.AddLongPress(go, f); });
    c.Method("AddPressDown", [](C& b, GameObject* go, const Fn& f) { b.AddPressDown(go, f); });
    c.Method("AddPressUp", [](C& b, GameObject* go, const Fn& f) { b.AddPressUp(go, f); });
    c.Method("RemoveLongPress", [](C& b, GameObject* go) { b.RemoveLongPress(go); });
    c.Method("RemoveToggle", [](C& b, GameObject* go) { b.RemoveToggle(go); });
    c.Method("RemoveSlider", [](C& b, GameObject* go) { b.RemoveSlider(go); });
    c.Method("RemoveClick", [](C& b, GameObject* go) { b.RemoveClick(go); });
    c.Method("ClearClick", [](C& b) { b.ClearClick(); });
    c.Method("ClearToggle", [](C& b) { b.ClearToggle(); });
    c.Method("ClearLongPress", [](C& b) { b.ClearLongPress(); });
    c.Method("ClearSlider", [](C& b) { b.ClearSlider(); });
    c.Method("OnDestroy", [](C& b) { b.CleanUp(); });
    c.Method("OnClick", [](C& b) { b.OnClick(); });
    c.Method("OnClickEvent", [](C& b, GameObject* go) { b.OnClickEvent(go); });
    c.Property("srb", [](C& b) { return b.srb; });
}

void RegisterInFile() {
    ClassRegistrar<LuaBehaviour> frameworkLuaBehaviour{"Framework.LuaBehaviour", [](auto& c) {
                                                           c.Base("View");
                                                           c.Constructor();
                                                           LuaBehaviourSurface(c);
                                                       }};

    ClassRegistrar<lumora::LuaBehaviour> luaBehaviour{"LuaBehaviour", [](auto& c) {
                                                          c.Base("Framework.LuaBehaviour");
                                                          c.Constructor();
                                                      }};

    ClassRegistrar<ButtonLongPress> longPress{
        "ButtonLongPress", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.Field("holdTime", &ButtonLongPress::holdTime);
            c.Field("isRepeat", &ButtonLongPress::isRepeat);
            c.Field("repeatRate", &ButtonLongPress::repeatRate);
            c.Event(
                "onLongPress",
                [](ButtonLongPress& b, const Fn& f) {
                    if (f)
                        b.onLongPress.AddListener([f] {
                            if (f->IsValid()) f->Call({});
                        });
                },
                [](ButtonLongPress& b, const Fn&) { b.onLongPress.RemoveAllListeners(); });
        }};

    ClassRegistrar<ButtonPressDown> pressDown{
        "ButtonPressDown", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.Event(
                "onLongPress",
                [](ButtonPressDown& b, const Fn& f) {
                    if (f)
                        b.onLongPress.AddListener([f] {
                            if (f->IsValid()) f->Call({});
                        });
                },
                [](ButtonPressDown& b, const Fn&) { b.onLongPress.RemoveAllListeners(); });
        }};

    ClassRegistrar<ButtonPressUp> pressUp{
        "ButtonPressUp", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.Event(
                "onLongPress",
                [](ButtonPressUp& b, const Fn& f) {
                    if (f)
                        b.onLongPress.AddListener([f] {
                            if (f->IsValid()) f->Call({});
                        });
                },
                [](ButtonPressUp& b, const Fn&) { b.onLongPress.RemoveAllListeners(); });
        }};

    ClassRegistrar<UIClickHandler> clickHandler{
        "UIClickHandler", [](auto& c) {
            c.Base("MonoBehaviour");
            c.Constructor();
            c.StaticMethod("Get", [](GameObject* go) { return UIClickHandler::Get(go); });
            c.StaticMethod(
                "Get", [](GameObject* go, bool sound) { return UIClickHandler::Get(go, sound); });
            c.StaticMethod("Get", [](Transform* t) { return UIClickHandler::Get(t); });
            c.StaticMethod("Get",
                           [](Transform* t, bool sound) { return UIClickHandler::Get(t, sound); });
            c.Method("RemoveAllHandler", &UIClickHandler::RemoveAllHandler);
            c.Event(
                "onPointerClick", [](UIClickHandler& h, const Fn& f) { h.AddClick(f); },
                [](UIClickHandler& h, const Fn& f) { h.RemoveClick(f); });
        }};

#define LUMORA_TRIGGER_FIELD(field, Entry, Wrap, Data)                     \
    c.WriteOnlyProperty(#field, [](EventTriggerListener& l, const Fn& f) { \
        l.field = EventTriggerListener::Wrap(f);                           \
    });                                                                    \
    c.Method(#Entry, [](EventTriggerListener& l, Data* e) {                \
        if (e) l.Entry(*e);                                                \
    });

    ClassRegistrar<EventTriggerListener> trigger{
        "EventTriggerListener", [](auto& c) {
            c.Base("MonoBehaviour");
            c.Constructor();
            c.StaticMethod("Get", [](GameObject* go) { return EventTriggerListener::Get(go); });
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

    ClassRegistrar<ButtonDragHandle> dragHandle{"ButtonDragHandle", [](auto& c) {
                                                    c.Base("MonoBehaviour");
                                                    c.Constructor();
                                                }};

    ClassRegistrar<EventSystem> eventSystem{
        "EventSystem", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.StaticProperty("current", [] { return EventSystem::current(); });
            c.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
            c.Property("currentSelectedGameObject", &EventSystem::currentSelectedGameObject);
            c.Method("SetSelectedGameObject", [](EventSystem& s, GameObject* go) {
                s.SetSelectedGameObject(go ? go->shared() : nullptr);
            });
            c.Method("IsPointerOverGameObject",
                     [](EventSystem& s) { return s.IsPointerOverGameObject(); });
        }};

    ClassRegistrar<BaseEventData> baseEvent{"BaseEventData", [](auto& c) {
                                                c.Base("Object");
                                                c.Property("used", &BaseEventData::used);
                                                c.Method("Use", &BaseEventData::Use);
                                                c.Field("selectedObject",
                                                        &BaseEventData::selectedObject);
                                            }};

    ClassRegistrar<AxisEventData> axisEvent{"AxisEventData", [](auto& c) {
                                                c.Base("BaseEventData");
                                                c.Field("moveVector", &AxisEventData::moveVector);
                                                c.Field("moveDir", &AxisEventData::moveDir);
                                            }};

    ClassRegistrar<PointerEventData> pointerEvent{
        "PointerEventData", [](auto& c) {
            c.Base("BaseEventData");
            c.Field("position", &PointerEventData::position);
            c.Field("delta", &PointerEventData::delta);
            c.Field("pressPosition", &PointerEventData::pressPosition);
            c.Field("scrollDelta", &PointerEventData::scrollDelta);
            c.Field("button", &PointerEventData::button);
            c.Field("pointerId", &PointerEventData::pointerId);
            c.Field("clickCount", &PointerEventData::clickCount);
            c.Field("clickTime", &PointerEventData::clickTime);
            c.Field("dragging", &PointerEventData::dragging);
            c.Field("eligibleForClick", &PointerEventData::eligibleForClick);
            c.Field("useDragThreshold", &PointerEventData::useDragThreshold);
            c.Field("pointerEnter", &PointerEventData::pointerEnter);
            c.Field("pointerPress", &PointerEventData::pointerPress);
            c.Field("rawPointerPress", &PointerEventData::rawPointerPress);
            c.Field("pointerDrag", &PointerEventData::pointerDrag);
            c.Field("pressEventCamera", &PointerEventData::pressEventCamera);
            c.Field("enterEventCamera", &PointerEventData::enterEventCamera);
            c.Method("IsPointerMoving", &PointerEventData::IsPointerMoving);
            c.Method("IsScrolling", &PointerEventData::IsScrolling);
        }};
    EnumRegistrar inputButton{"PointerEventData.InputButton",
                              {{"Left", 0}, {"Right", 1}, {"Middle", 2}}};
}

}  // namespace

void RegisterScriptingClasses() {
    RegisterInFile();
}

}  // namespace lumora
