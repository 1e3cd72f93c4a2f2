#pragma once

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"

namespace lumora {

// Reports its object's drag phases to the scripts' GlobalListener with the object's
// instance id: OnBeginDrag, OnDrag, OnDrop, OnEndDrag.
class ButtonDragHandle : public engine::MonoBehaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IDropHandler,
                         public engine::IEndDragHandler {
public:
    ButtonDragHandle() = default;
    ButtonDragHandle(const ButtonDragHandle& o) = default;
    const char* TypeName() const override { return "ButtonDragHandle"; }

    void OnBeginDrag(engine::PointerEventData&) override { Notify("OnBeginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Notify("OnDrag"); }
    void OnDrop(engine::PointerEventData&) override { Notify("OnDrop"); }
    void OnEndDrag(engine::PointerEventData&) override { Notify("OnEndDrag"); }

private:
    void Notify(const char* phase);
};

}  // namespace lumora
