/*
 * Declares a two-state control that reports changes through a typed event and may share a
 * ToggleGroup with others. Both public setters end in Set and differ in whether listeners are
 * called.
 */
#pragma once

#include <memory>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace lumora::engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // Field copy for Instantiate.
    Toggle(const Toggle& o);
    enum class ToggleTransition { None, Fade };
    using ToggleEvent = UIEvent<bool>;

    Toggle() = default;
    const char* TypeName() const override { return "Toggle"; }

    bool isOn() const { return m_isOn; }
    // Setting a new value raises onValueChanged; a group may refuse switching its last one off.
    void setIsOn(bool on) { Set(on, true); }
    // The toggles a group switches off in consequence stay silent too.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleEvent& onValueChanged() { return m_onValueChanged; }

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    std::shared_ptr<Graphic> graphic;  // shown while on

    // Null without a group or once it is destroyed; the pointer does not keep it alive.
    ToggleGroup* group() const { return m_group.lock().get(); }
    void setGroup(const std::shared_ptr<ToggleGroup>& g);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // The group writes m_isOn directly when switching toggles off, bypassing Set and its refusal
    // check.
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void InternalToggle();
    void ShowGraphic();

    bool m_isOn = false;
    ToggleEvent m_onValueChanged;
    std::weak_ptr<ToggleGroup> m_group;
};

}  // namespace lumora::engine
