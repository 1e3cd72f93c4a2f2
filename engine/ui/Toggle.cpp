/*
 * Keeps an on/off state that clicks, submits and scripts change through one path. Set checks the
 * group's rule, stores the state, lets the group switch the others off, updates the graphic and
 * then raises the event. OnEnable joins the group and OnDisable and OnDestroy leave it, since the
 * group holds plain pointers.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/CloneMap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/events/EventData.h"

namespace lumora::engine {

// The copy drops run-time listeners and is not yet in the group's list.
Toggle::Toggle(const Toggle& o)
    : Selectable(o),
      toggleTransition(o.toggleTransition),
      graphic(o.graphic),
      m_isOn(o.m_isOn),
      m_onValueChanged(o.m_onValueChanged.PersistentOnly()),
      m_group(o.m_group) {}

// Leaves the old group before joining the new one. An inactive toggle just stores the group, and
// OnEnable registers it later.
void Toggle::setGroup(const std::shared_ptr<ToggleGroup>& g) {
    if (auto old = m_group.lock()) old->UnregisterToggle(this);
    m_group = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (m_isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (m_isOn == on) return;
    auto g = m_group.lock();
    // The last toggle on in a group that forbids switching off stays on.
    if (g && isActiveAndEnabled() && !on && !g->allowSwitchOff && m_isOn) {
        bool otherOn = false;
        // With A alone on, otherOn stays false and switching A off is refused; had B been on too,
        // it would go through.
        for (Toggle* t : g->toggles()) otherOn |= (t != this && t->m_isOn);
        if (!otherOn) return;
    }
    // Stored before the group is told, so listeners of the toggles it switches off already see
    // this one on.
    m_isOn = on;
    if (g && isActiveAndEnabled() && on) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->CrossFadeAlpha(m_isOn ? 1.f : 0.f, 0, true);
}

void Toggle::InternalToggle() {
    if (!IsInteractable()) return;
    setIsOn(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto g = m_group.lock()) {
        g->RegisterToggle(this);
        // Enabling switches the others off without events, unlike setGroup.
        if (m_isOn) g->NotifyToggleOn(this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (auto g = m_group.lock()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

// Until this runs, a copy's graphic, group and listener targets are still the original's.
void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    graphic = map.Remap(graphic);
    m_group = map.Remap(m_group);
    m_onValueChanged.RemapPersistentCalls(map);
}

void Toggle::OnDestroy() {
    if (auto g = m_group.lock()) g->UnregisterToggle(this);
}

}  // namespace lumora::engine
