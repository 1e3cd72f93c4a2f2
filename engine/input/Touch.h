#pragma once

#include "engine/math/Vector2.h"

namespace lumora::engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
    // Made by the held left mouse button (simulateTouchWithMouse), not by a finger.
    bool fromMouse = false;
};

}  // namespace lumora::engine
