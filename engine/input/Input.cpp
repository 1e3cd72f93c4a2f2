#include "engine/input/Input.h"

#include <algorithm>

namespace lumora::engine {

namespace {
KeyCode MouseKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
}  // namespace

Input::Input() {
    m_pending.reserve(64);
    m_applying.reserve(64);
    m_touches.reserve(10);
}

int Input::KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCodeCount ? i : -1;
}

void Input::BeginFrame(float deltaTime) {
    m_down.reset();
    m_up.reset();
    m_scrollDelta = {};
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
    m_applying.swap(m_pending);
    for (const Event& e : m_applying) {
        switch (e.kind) {
            case Kind::Key: {
                int i = KeyIndex(static_cast<KeyCode>(e.code));
                if (i < 0) break;
                if (e.down && !m_held[i]) m_down[i] = true;
                if (!e.down && m_held[i]) m_up[i] = true;
                m_held[i] = e.down;
                break;
            }
            case Kind::MouseButton: {
                int i = KeyIndex(MouseKey(e.code));
                if (e.down && !m_held[i]) m_down[i] = true;
                if (!e.down && m_held[i]) m_up[i] = true;
                m_held[i] = e.down;
                break;
            }
            case Kind::MouseMove:
                m_mousePosition = e.v;
                break;
            case Kind::Scroll:
                m_scrollDelta += e.v;
                break;
            case Kind::Touch:
                ApplyTouch(e, deltaTime);
                break;
        }
    }
}

void Input::ApplyTouch(const Event& e, float deltaTime) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(),
                           [&](const Touch& t) { return t.fingerId == e.code; });
    if (it == m_touches.end()) {
        // A finger first seen in any phase begins there; one seen only lifting is dropped.
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) return;
        Touch t;
        t.fingerId = e.code;
        t.position = t.rawPosition = e.v;
        t.phase = TouchPhase::Began;
        t.deltaTime = deltaTime;
        m_touches.push_back(t);
        return;
    }
    Touch& t = *it;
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
    if (KeyIndex(key) < 0) return;
    m_pending.push_back({Kind::Key, down, static_cast<int>(key), TouchPhase::Began, {}});
}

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

void Input::ResetInputAxes() {
    m_pending.clear();
    m_held.reset();
    m_down.reset();
    m_up.reset();
    m_scrollDelta = {};
    m_touches.clear();
}

}  // namespace lumora::engine
