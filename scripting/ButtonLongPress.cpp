#include "scripting/ButtonLongPress.h"

#include "engine/core/Engine.h"

namespace lumora {

ButtonLongPress::ButtonLongPress(const ButtonLongPress& o)
    : UIBehaviour(o),
      onLongPress(o.onLongPress.PersistentOnly()),
      holdTime(o.holdTime),
      isRepeat(o.isRepeat),
      repeatRate(o.repeatRate) {}

void ButtonLongPress::OnPointerDown(engine::PointerEventData&) {
    // Each press adds its own schedule; one release cancels them all.
    double now = engine().time().timeAsDouble();
    m_schedules.push_back({now + holdTime, isRepeat, repeatRate});
}

void ButtonLongPress::OnPointerUp(engine::PointerEventData&) {
    CancelAll();
}
void ButtonLongPress::OnPointerExit(engine::PointerEventData&) {
    CancelAll();
}

void ButtonLongPress::Update() {
    if (m_schedules.empty()) return;
    double now = engine().time().timeAsDouble();
    // A listener may cancel (or destroy us) while we raise: index-based, re-checked each pass.
    for (size_t i = 0; i < m_schedules.size();) {
        if (m_schedules[i].due > now + 1e-9) {
            ++i;
            continue;
        }
        if (m_schedules[i].repeating && m_schedules[i].rate > 0)
            m_schedules[i].due += m_schedules[i].rate;
        else
            m_schedules.erase(m_schedules.begin() + static_cast<std::ptrdiff_t>(i));
        onLongPress.Invoke();
        if (m_schedules.empty() || destroyed()) return;
        // Stay on the same schedule: a repeat that is still due raises again next frame.
        if (i < m_schedules.size() && m_schedules[i].due <= now + 1e-9) ++i;
    }
}

}  // namespace lumora
