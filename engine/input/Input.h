#pragma once

#include <bitset>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace lumora::engine {

// Keys, mouse and touches as one frame sees them. Events are injected (by tests now, by a window
// later) at any time and take effect at the next BeginFrame(), which the engine calls first in
// every frame; GetKeyDown/GetKeyUp and the Began/Ended phases hold for exactly that frame.
// Main thread only.
class Input {
public:
    static constexpr int kMouseButtons = 7;

    Input();

    // Rolls the edges of the last frame and applies the events injected since.
    void BeginFrame(float deltaTime = 0);

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;

    // Mouse position in screen pixels, origin at the bottom left (z is always 0).
    Vector3 mousePosition() const { return {m_mousePosition.x, m_mousePosition.y, 0}; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mouseScrollDelta() const { return m_scrollDelta; }
    bool mousePresent = true;

    int touchCount() const { return static_cast<int>(m_touches.size()); }
    // Index 0..touchCount()-1; out of range gives a default Touch (and is a caller's bug).
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return m_touches; }
    bool touchSupported = true;
    bool multiTouchEnabled = true;

    void InjectKey(KeyCode key, bool down);
    void InjectKeyPress(KeyCode key);  // down and up within one frame
    void InjectMousePosition(Vector2 position);
    void InjectMouseButton(int button, bool down);
    void InjectMouseScroll(Vector2 delta);
    // Began adds a finger, Moved/Stationary update it, Ended/Canceled lift it (gone a frame later).
    void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);

    // Forgets every state and pending event (focus loss, tests).
    void ResetInputAxes();

private:
    enum class Kind : unsigned char { Key, MouseMove, MouseButton, Scroll, Touch };
    struct Event {
        Kind kind;
        bool down;
        int code;  // key, button or finger id
        TouchPhase phase;
        Vector2 v;
    };
    using KeySet = std::bitset<kKeyCodeCount>;

    void ApplyTouch(const Event& e, float deltaTime);
    static int KeyIndex(KeyCode k);

    std::vector<Event> m_pending;
    std::vector<Event> m_applying;  // swapped with m_pending, so no allocation per frame
    KeySet m_held, m_down, m_up;
    Vector2 m_mousePosition;
    Vector2 m_scrollDelta;
    std::vector<Touch> m_touches;
};

}  // namespace lumora::engine
