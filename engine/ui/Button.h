#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace lumora::engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // Field copy for Instantiate.
    Button(const Button& o);
    using ButtonClickedEvent = UIEvent<>;

    Button() = default;
    const char* TypeName() const override { return "Button"; }

    ButtonClickedEvent& onClick() { return m_onClick; }

    // A click as the pointer or a script makes it: raised only while active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    ButtonClickedEvent m_onClick;
};

}  // namespace lumora::engine
