#pragma once

#include "engine/math/Vector2.h"

namespace lumora::engine {

enum class EventType { MouseDown, MouseUp, MouseDrag, Repaint, Used };

// The GUI event being handled: one per mouse press, release or drag of the frame, then one
// repaint. Positions are GUI pixels, origin at the top left of the screen.
struct Event {
    EventType type = EventType::Repaint;
    Vector2 mousePosition;
    int button = 0;
    bool isMouse() const {
        return type == EventType::MouseDown || type == EventType::MouseUp ||
               type == EventType::MouseDrag;
    }
    // Marks the event handled: later controls and handlers do not react to it.
    void Use() { type = EventType::Used; }
};

}  // namespace lumora::engine
