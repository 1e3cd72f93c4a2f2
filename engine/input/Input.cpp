/*
 * Turns queued events into the state that the queries read for one frame. The Inject methods only
 * append to m_pending, with text bytes in m_pendingText; BeginFrame then clears the last frame's
 * edges, swaps the queues and replays the events in the order they came. Keys and mouse buttons
 * share the held, down and up sets. Left-button events can also go through SimulateMouseTouch into
 * ApplyTouch, which keeps simulated and real touches in one list.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace lumora::engine {

namespace {
// Relies on the mouse button codes following Mouse0 without gaps; callers check the button's range
// first.
KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
}  // namespace

Input::Input() {
    m_pending.reserve(64);
    m_applying.reserve(64);
    m_touches.reserve(10);
    m_pendingText.reserve(64);
    m_applyingText.reserve(64);
    m_inputString.reserve(64);
}

// Gives -1 for code 0, negative codes and codes from kKeyCodeCount up, so a number cast from a
// script cannot index outside the bitsets.
int Input::KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCodeCount ? i : -1;
}

void Input::BeginFrame(float deltaTime) {
    m_down.reset();
    m_up.reset();
    m_scrollDelta = {};
    m_inputString.clear();
    // Lifted fingers leave; the others hold still unless an event below moves them.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = deltaTime;
    }

    m_applying.clear();
    // Both swaps belong together: text events hold byte offsets into the text buffer that was
    // filled alongside them.
    m_applying.swap(m_pending);
    m_applyingText.clear();
    m_applyingText.swap(m_pendingText);
    // Must come after the loop that sets Stationary, which would overwrite the phase. The canceled
    // touch stays readable for this frame and is erased by the next BeginFrame.
    if (!simulateTouchWithMouse)
        for (auto& t : m_touches)
            if (t.fromMouse) t.phase = TouchPhase::Canceled;  // switched off while held
    for (const Event& e : m_applying) {
        switch (e.kind) {
            case Kind::Key: {
                int i = KeyIndex(static_cast<KeyCode>(e.code));
                if (i < 0) break;
                // Edges come from a change against m_held, so a repeated down sets no new edge. A
                // down and an up in one frame set both m_down and m_up and leave the key not held.
                if (e.down && !m_held[i]) m_down[i] = true;
                if (!e.down && m_held[i]) m_up[i] = true;
                m_held[i] = e.down;
                // A repeated down is the key repeating: it types again.
                if (e.down) {
                    auto k = static_cast<KeyCode>(e.code);
                    if (k == KeyCode::Backspace) m_inputString.push_back('\b');
                    if (k == KeyCode::Return || k == KeyCode::KeypadEnter)
                        m_inputString.push_back('\n');
                }
                break;
            }
            case Kind::MouseButton: {
                int i = KeyIndex(MouseKey(e.code));
                const bool was = m_held[i];
                if (e.down && !was) m_down[i] = true;
                if (!e.down && was) m_up[i] = true;
                m_held[i] = e.down;
                // Comparing with the earlier state keeps a repeated press or release from reaching
                // the touch list.
                if (e.code == 0 && simulateTouchWithMouse && e.down != was)
                    SimulateMouseTouch(e.down ? TouchPhase::Began : TouchPhase::Ended, deltaTime);
                break;
            }
            case Kind::MouseMove:
                // Stored before the simulated touch is updated, because SimulateMouseTouch takes
                // its position from m_mousePosition.
                m_mousePosition = e.v;
                if (simulateTouchWithMouse && m_held[KeyIndex(MouseKey(0))])
                    SimulateMouseTouch(TouchPhase::Moved, deltaTime);
                break;
            case Kind::Scroll:
                m_scrollDelta += e.v;
                break;
            case Kind::Touch:
                ApplyTouch(e, deltaTime, false);
                break;
            case Kind::Text:
                // Typed text adds up over the frame, while a composition below replaces the one
                // before. After "ab" and then "c" are injected, the events carry offset 0 with
                // length 2 and offset 2 with length 1.
                m_inputString.append(m_applyingText, static_cast<size_t>(e.code),
                                     static_cast<size_t>(e.length));
                break;
            case Kind::Compose:
                m_composition.assign(m_applyingText, static_cast<size_t>(e.code),
                                     static_cast<size_t>(e.length));
                break;
        }
    }
}

void Input::SimulateMouseTouch(TouchPhase phase, float deltaTime) {
    // Only a press begins the mouse's touch (not a drag that started while it stood back).
    if (phase == TouchPhase::Moved && std::none_of(m_touches.begin(), m_touches.end(),
                                                   [](const Touch& t) { return t.fromMouse; }))
        return;
    // The mouse uses finger id 0, which a real finger may also have; the fromMouse argument keeps
    // the two apart in the lookup.
    ApplyTouch({Kind::Touch, false, 0, phase, m_mousePosition}, deltaTime, true);
}

// Finds the touch by id and origin, then either begins a new one or folds the event into it.
// Several events for one finger in a frame end as a single position, a summed delta and one phase.
void Input::ApplyTouch(const Event& e, float deltaTime, bool fromMouse) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) {
        return t.fingerId == e.code && t.fromMouse == fromMouse;
    });
    if (it == m_touches.end()) {
        // A finger first seen in any phase begins there; one seen only lifting is dropped.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) return;
        // The mouse stands back for a real finger of its number: ids stay unique.
        if (fromMouse && std::any_of(m_touches.begin(), m_touches.end(),
                                     [&](const Touch& t) { return t.fingerId == e.code; }))
            return;
        Touch t;
        t.fingerId = e.code;
        t.position = t.rawPosition = e.v;
        t.phase = TouchPhase::Began;
        t.deltaTime = deltaTime;
        t.fromMouse = fromMouse;
        m_touches.push_back(t);
        return;
    }
    Touch& t = *it;
    // Adds the step before position is overwritten. A finger at x 10 that moves to 13 and then 18
    // in one frame gets 3 + 5 = 8.
    t.deltaPosition += e.v - t.position;
    t.position = e.v;
    switch (e.phase) {
        case TouchPhase::Began:  // a finger put down again in the frame it was lifted
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            t.rawPosition = e.v;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Began and Ended win for the frame they happen in.
            if (t.phase == TouchPhase::Stationary || t.phase == TouchPhase::Moved) {
                // A Stationary event that arrives with a new position still counts as a move.
                bool moved = e.phase == TouchPhase::Moved || t.deltaPosition.x != 0 ||
                             t.deltaPosition.y != 0;
                t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            t.phase = e.phase;
            break;
    }
}

bool Input::GetKey(KeyCode key) const {
    int i = KeyIndex(key);
    return i >= 0 && m_held[i];
}
bool Input::GetKeyDown(KeyCode key) const {
    int i = KeyIndex(key);
    return i >= 0 && m_down[i];
}
bool Input::GetKeyUp(KeyCode key) const {
    int i = KeyIndex(key);
    return i >= 0 && m_up[i];
}
bool Input::anyKey() const {
    return m_held.any();
}
bool Input::anyKeyDown() const {
    return m_down.any();
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && GetKeyUp(MouseKey(button));
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return {};
    return m_touches[static_cast<size_t>(index)];
}

void Input::InjectKey(KeyCode key, bool down) {
    // Dropped here, so an unusable code never enters the queue.
    if (KeyIndex(key) < 0) return;
    m_pending.push_back({Kind::Key, down, static_cast<int>(key), TouchPhase::Began, {}});
}

// Both events are applied by the same BeginFrame: for a key not held before, GetKeyDown and
// GetKeyUp are both true in that frame while GetKey is false.
void Input::InjectKeyPress(KeyCode key) {
    InjectKey(key, true);
    InjectKey(key, false);
}

void Input::InjectMousePosition(Vector2 position) {
    m_pending.push_back({Kind::MouseMove, false, 0, TouchPhase::Began, position});
}

void Input::InjectMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) return;
    m_pending.push_back({Kind::MouseButton, down, button, TouchPhase::Began, {}});
}

void Input::InjectMouseScroll(Vector2 delta) {
    m_pending.push_back({Kind::Scroll, false, 0, TouchPhase::Began, delta});
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    m_pending.push_back({Kind::Touch, false, fingerId, phase, position});
}

void Input::PushText(Kind kind, const std::string& utf8) {
    // The offset is the buffer's size before the append, so it has to be read first.
    Event e{kind, false, static_cast<int>(m_pendingText.size()), TouchPhase::Began, {}};
    e.length = static_cast<int>(utf8.size());
    m_pendingText += utf8;
    m_pending.push_back(e);
}

void Input::InjectText(const std::string& utf8) {
    // Empty text would add nothing and is skipped, whereas InjectComposition queues an empty
    // string because that is what clears m_composition.
    if (!utf8.empty()) PushText(Kind::Text, utf8);
}

void Input::InjectComposition(const std::string& utf8) {
    PushText(Kind::Compose, utf8);
}

// Works at once, without waiting for BeginFrame, and leaves the mouse position as it is. Touches
// vanish without an Ended phase, and a key released afterwards gives no up edge because it no
// longer counts as held.
void Input::ResetInputAxes() {
    m_pending.clear();
    m_pendingText.clear();
    m_inputString.clear();
    m_composition.clear();
    m_held.reset();
    m_down.reset();
    m_up.reset();
    m_scrollDelta = {};
    m_touches.clear();
}

}  // namespace lumora::engine
