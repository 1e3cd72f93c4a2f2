#pragma once

#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/events/EventInterfaces.h"

namespace lumora {

// Raises onLongPress once the press has been held for holdTime seconds, and again every
// repeatRate seconds while held when isRepeat is set. Release, the pointer leaving, disabling
// and destruction cancel every pending raise.
class ButtonLongPress : public engine::UIBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
public:
    ButtonLongPress() = default;
    ButtonLongPress(const ButtonLongPress& o);
    const char* TypeName() const override { return "ButtonLongPress"; }

    engine::UIEvent<> onLongPress;
    float holdTime = 0.5f;
    bool isRepeat = false;
    float repeatRate = 0.2f;

    bool pending() const { return !m_schedules.empty(); }
    void CancelAll() { m_schedules.clear(); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override { CancelAll(); }
    void OnDestroy() override { CancelAll(); }

private:
    struct Schedule {
        double due;
        bool repeating;
        float rate;
    };
    std::vector<Schedule> m_schedules;
};

// Raises onLongPress (that is its name) the moment a press starts on the object.
class ButtonPressDown : public engine::UIBehaviour, public engine::IPointerDownHandler {
public:
    ButtonPressDown() = default;
    ButtonPressDown(const ButtonPressDown& o)
        : UIBehaviour(o), onLongPress(o.onLongPress.PersistentOnly()) {}
    const char* TypeName() const override { return "ButtonPressDown"; }
    engine::UIEvent<> onLongPress;
    void OnPointerDown(engine::PointerEventData&) override { onLongPress.Invoke(); }
};

// Raises onLongPress when a press that started on the object ends, wherever the pointer is.
class ButtonPressUp : public engine::UIBehaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    ButtonPressUp() = default;
    ButtonPressUp(const ButtonPressUp& o)
        : UIBehaviour(o), onLongPress(o.onLongPress.PersistentOnly()) {}
    const char* TypeName() const override { return "ButtonPressUp"; }
    engine::UIEvent<> onLongPress;
    // Taking the press is what makes the release come back here.
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override { onLongPress.Invoke(); }
};

}  // namespace lumora
