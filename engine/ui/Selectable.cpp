/*
 * Turns pointer, selection and enable events into a visual state and fades the target graphic to
 * that state's colour. The handlers store plain flags; the state itself is not stored but worked
 * out afresh from them and from IsInteractable on each UpdateTransition. Code that changes one of
 * those inputs must call UpdateTransition afterwards, or the old tint stays.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventData.h"

namespace lumora::engine {

void Selectable::setInteractable(bool on) {
    m_interactable = on;
    UpdateTransition();
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority: Disabled hides a press, and a press hides selection and
// hover. Pressed needs the pointer both down and inside, so sliding off a held control shows
// Selected or Normal, and coming back shows Pressed again because leaving does not clear
// m_pointerDown.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown && m_pointerInside) return SelectionState::Pressed;
    if (m_selected) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateTransition() {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    c = c * colors.colorMultiplier;
    targetGraphic->CrossFadeColor(c, colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_pointerDown = true;
    UpdateTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    m_pointerDown = false;
    UpdateTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    UpdateTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    UpdateTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    m_selected = true;
    UpdateTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    m_selected = false;
    UpdateTransition();
}

void Selectable::OnEnable() {
    UpdateTransition();
}

void Selectable::RemapReferences(const CloneMap& map) {
    targetGraphic = map.Remap(targetGraphic);
}

void Selectable::OnDisable() {
    // Cleared so that a control enabled again later does not come back still pressed, hovered or
    // selected.
    m_pointerDown = m_pointerInside = m_selected = false;
    UpdateTransition();
}

}  // namespace lumora::engine
