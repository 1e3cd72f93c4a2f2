/*
 * Keeps the list of enabled member toggles and switches them off when another goes on. It writes
 * each toggle's state, graphic and event directly, so Toggle::Set does not run again for them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace lumora::engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    // A second registration is ignored, so a snapshot holds a toggle once.
    if (t && std::find(m_toggles.begin(), m_toggles.end(), t) == m_toggles.end())
        m_toggles.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Removing an absent toggle does nothing, so OnDisable may be followed by OnDestroy.
    std::erase(m_toggles, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    // Snapshot: a listener may move toggles between groups while we switch them off.
    std::vector<Toggle*> snapshot = m_toggles;
    for (Toggle* t : snapshot) {
        if (t == on || !t->m_isOn) continue;
        t->m_isOn = false;
        t->ShowGraphic();
        if (sendCallback) t->m_onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : m_toggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

// Does not consult allowSwitchOff, so it can leave a group with none on.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    std::vector<Toggle*> snapshot = m_toggles;
    for (Toggle* t : snapshot) {
        if (!t->m_isOn) continue;
        t->m_isOn = false;
        t->ShowGraphic();
        if (sendCallback) t->m_onValueChanged.Invoke(false);
    }
}

}  // namespace lumora::engine
