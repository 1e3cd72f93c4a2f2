#include "engine/ui/Button.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/events/EventData.h"

namespace lumora::engine {

// A copy keeps the template's listeners only: run-time listeners belong to the original.
Button::Button(const Button& o) : Selectable(o), m_onClick(o.m_onClick.PersistentOnly()) {}

void Button::Press() {
    if (!IsInteractable()) return;
    m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

void Button::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    m_onClick.RemapPersistentCalls(map);
}

}  // namespace lumora::engine
