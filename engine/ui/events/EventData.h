#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace lumora::engine {

class GameObject;

// What every UI event carries. Objects, so scripts receive them as they are.
class BaseEventData : public Object {
public:
    const char* TypeName() const override { return "BaseEventData"; }
    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }
    std::shared_ptr<GameObject> selectedObject;

private:
    bool m_used = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

class AxisEventData : public BaseEventData {
public:
    const char* TypeName() const override { return "AxisEventData"; }
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    const char* TypeName() const override { return "PointerEventData"; }

    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    int pointerId = -1;
    int clickCount = 0;
    float clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    std::shared_ptr<GameObject> pointerEnter;     // the object under the pointer
    std::shared_ptr<GameObject> pointerPress;     // the object that took the press
    std::shared_ptr<GameObject> rawPointerPress;  // the object hit by the press, handler or not
    std::shared_ptr<GameObject> lastPress;
    std::shared_ptr<GameObject> pointerDrag;  // the object being dragged
    // Screen-space overlay canvases have no camera; kept for scripts that read it.
    std::shared_ptr<Object> pressEventCamera;
    std::shared_ptr<Object> enterEventCamera;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

}  // namespace lumora::engine
