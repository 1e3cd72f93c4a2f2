/*
 * Declares a control that picks a number from a range by pressing or dragging along one of four
 * directions. It adds the value, its range and the anchored fill and handle to the hover, press
 * and selection states of its base. Both public value setters go through Set, differing only in
 * whether listeners are told.
 */
#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace lumora::engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    // Field copy for Instantiate.
    Slider(const Slider& o);
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    using SliderEvent = UIEvent<float>;

    // Has to be spelled out, because declaring the copy constructor suppresses the implicit
    // default one.
    Slider() = default;
    const char* TypeName() const override { return "Slider"; }

    float minValue() const { return m_min; }
    void setMinValue(float v);
    float maxValue() const { return m_max; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return m_whole; }
    void setWholeNumbers(bool on);
    Direction direction = Direction::LeftToRight;

    float value() const { return m_value; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float v);
    SliderEvent& onValueChanged() { return m_onValueChanged; }

    // The fill grows with the value; the handle sits at it. Both are optional.
    std::shared_ptr<RectTransform> fillRect;
    std::shared_ptr<RectTransform> handleRect;

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(float v, bool notify);
    // Limits a value to the range given in either order, then rounds it when whole numbers are on.
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(Vector2 screenPoint);
    // Non-owning; UpdateDrag does nothing when it is null.
    RectTransform* DragArea() const;

    float m_min = 0, m_max = 1, m_value = 0;
    bool m_whole = false;
    SliderEvent m_onValueChanged;
};

}  // namespace lumora::engine
