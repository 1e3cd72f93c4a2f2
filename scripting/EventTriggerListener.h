/*
 * Routes the event system's callbacks to assignable delegate fields through one template. Each
 * override hands its own field and event data to Raise, which copies the field and calls the copy
 * with the owning object. A field takes a plain C++ delegate, or a script function turned into the
 * matching delegate type by one of the Wrap functions. Get returns the listener already on an
 * object or adds one, so callers that bind different events of one object share the same fields.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/reflect/ScriptFunction.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"

namespace lumora {

// One assignable callback per event of the event system, called with (own object, event data).
// Scripts assign functions to the fields; each entry point (OnPointerEnter, ...) is callable
// too and runs the same dispatch as a real event. An empty field is a silent no-op.
class EventTriggerListener : public engine::MonoBehaviour,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerClickHandler,
                             public engine::IInitializePotentialDragHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler,
                             public engine::IDropHandler,
                             public engine::IScrollHandler,
                             public engine::IUpdateSelectedHandler,
                             public engine::ISelectHandler,
                             public engine::IDeselectHandler,
                             public engine::IMoveHandler,
                             public engine::ISubmitHandler,
                             public engine::ICancelHandler {
public:
    using PointerEventDelegate =
        std::function<void(engine::GameObject*, engine::PointerEventData&)>;
    using BaseEventDelegate = std::function<void(engine::GameObject*, engine::BaseEventData&)>;
    using AxisEventDelegate = std::function<void(engine::GameObject*, engine::AxisEventData&)>;

    EventTriggerListener() = default;
    const char* TypeName() const override { return "EventTriggerListener"; }

    // Returns null for an object that is not alive. It looks for an existing listener first, so a
    // second call on the same object does not add another.
    static std::shared_ptr<EventTriggerListener> Get(engine::GameObject* go);

    // Each field holds a single delegate: assigning replaces the earlier one and does not add to
    // it. Drag, drop and scroll use the pointer type because their handlers receive
    // PointerEventData too.
    PointerEventDelegate onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick,
        onInitializePotentialDrag, onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;
    BaseEventDelegate onUpdateSelected, onSelect, onDeselect;
    // The one field that takes what WrapAxis returns.
    AxisEventDelegate onMove;
    BaseEventDelegate onSubmit, onCancel;

    // A script function wrapped into a field's delegate; null empties the field.
    static PointerEventDelegate WrapPointer(const std::shared_ptr<engine::ScriptFunction>& fn);
    static BaseEventDelegate WrapBase(const std::shared_ptr<engine::ScriptFunction>& fn);
    static AxisEventDelegate WrapAxis(const std::shared_ptr<engine::ScriptFunction>& fn);

    // Each override must name the field of its own event; a field whose delegate cannot take the
    // event's data fails to compile inside Raise.
    void OnPointerEnter(engine::PointerEventData& e) override { Raise(onPointerEnter, e); }
    void OnPointerExit(engine::PointerEventData& e) override { Raise(onPointerExit, e); }
    void OnPointerDown(engine::PointerEventData& e) override { Raise(onPointerDown, e); }
    void OnPointerUp(engine::PointerEventData& e) override { Raise(onPointerUp, e); }
    void OnPointerClick(engine::PointerEventData& e) override { Raise(onPointerClick, e); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override {
        Raise(onInitializePotentialDrag, e);
    }
    void OnBeginDrag(engine::PointerEventData& e) override { Raise(onBeginDrag, e); }
    void OnDrag(engine::PointerEventData& e) override { Raise(onDrag, e); }
    void OnEndDrag(engine::PointerEventData& e) override { Raise(onEndDrag, e); }
    void OnDrop(engine::PointerEventData& e) override { Raise(onDrop, e); }
    void OnScroll(engine::PointerEventData& e) override { Raise(onScroll, e); }
    void OnUpdateSelected(engine::BaseEventData& e) override { Raise(onUpdateSelected, e); }
    void OnSelect(engine::BaseEventData& e) override { Raise(onSelect, e); }
    void OnDeselect(engine::BaseEventData& e) override { Raise(onDeselect, e); }
    void OnMove(engine::AxisEventData& e) override { Raise(onMove, e); }
    void OnSubmit(engine::BaseEventData& e) override { Raise(onSubmit, e); }
    void OnCancel(engine::BaseEventData& e) override { Raise(onCancel, e); }

private:
    // The field comes in by reference and is read when the event arrives, so an assignment made
    // between two events counts from the next one.
    template <class F, class E>
    void Raise(F& field, E& e) {
        // Calling an empty std::function would throw std::bad_function_call.
        if (!field) return;
        F fn = field;  // the callback may reassign the field
        // Calling the copy keeps the running function and its captures alive even if the callback
        // empties its own field.
        fn(gameObject(), e);
    }
};

}  // namespace lumora
