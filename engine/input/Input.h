#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace lumora::engine {

// Keys, mouse, touches and typed text as one frame sees them. Events are injected (by a window,
// by tests and scripts) at any time and take effect at the next BeginFrame(), which the engine
// calls first in every frame; GetKeyDown/GetKeyUp, the Began/Ended phases and inputString hold
// for exactly that frame. Main thread only.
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

    // With simulateTouchWithMouse the held left button is one more touch (fingerId 0,
    // fromMouse set), so scripts that read touches work with a mouse; the event system reads
    // the mouse itself and passes over that touch.
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    // Index 0..touchCount()-1; out of range gives a default Touch (and is a caller's bug).
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return m_touches; }
    bool touchSupported = true;
    bool multiTouchEnabled = true;
    bool simulateTouchWithMouse = true;

    // The characters typed this frame (UTF-8), with '\b' for each Backspace and '\n' for each
    // Return or keypad Enter, in the order they came.
    const std::string& inputString() const { return m_inputString; }
    // The text an input method is composing and has not committed yet ("" when none).
    const std::string& compositionString() const { return m_composition; }

    void InjectKey(KeyCode key, bool down);
    void InjectKeyPress(KeyCode key);  // down and up within one frame
    void InjectMousePosition(Vector2 position);
    void InjectMouseButton(int button, bool down);
    void InjectMouseScroll(Vector2 delta);
    // Began adds a finger, Moved/Stationary update it, Ended/Canceled lift it (gone a frame later).
    void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    // Typed text (UTF-8) as a keyboard or an input method commits it.
    void InjectText(const std::string& utf8);
    // The input method's uncommitted text; "" ends the composition.
    void InjectComposition(const std::string& utf8);

    // Forgets every state and pending event (focus loss, tests).
    void ResetInputAxes();

private:
    enum class Kind : unsigned char { Key, MouseMove, MouseButton, Scroll, Touch, Text, Compose };
    struct Event {
        Kind kind;
        bool down;
        int code;  // key, button or finger id; for text the offset into the pending text
        TouchPhase phase;
        Vector2 v;
        int length = 0;  // text bytes
    };
    using KeySet = std::bitset<kKeyCodeCount>;

    void ApplyTouch(const Event& e, float deltaTime, bool fromMouse);
    void SimulateMouseTouch(TouchPhase phase, float deltaTime);
    void PushText(Kind kind, const std::string& utf8);
    static int KeyIndex(KeyCode k);

    std::vector<Event> m_pending;
    std::vector<Event> m_applying;  // swapped with m_pending, so no allocation per frame
    std::string m_pendingText, m_applyingText;  // the bytes of the text events, swapped alike
    std::string m_inputString, m_composition;
    KeySet m_held, m_down, m_up;
    Vector2 m_mousePosition;
    Vector2 m_scrollDelta;
    std::vector<Touch> m_touches;
};

}  // namespace lumora::engine
