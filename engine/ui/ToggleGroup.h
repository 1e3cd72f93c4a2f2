#pragma once

#include <memory>
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace lumora::engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, exactly one once any is on.
class ToggleGroup : public UIBehaviour {
public:
    // Field copy for Instantiate.
    ToggleGroup(const ToggleGroup&) : UIBehaviour() {}
    ToggleGroup() = default;
    const char* TypeName() const override { return "ToggleGroup"; }

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off, raising their events.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    const std::vector<Toggle*>& toggles() const { return m_toggles; }

private:
    std::vector<Toggle*> m_toggles;
};

}  // namespace lumora::engine
