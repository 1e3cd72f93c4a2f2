/*
 * Turns the frame's mouse state into GUI events and records the draw commands issued during the
 * repaint. Frame sends presses, then releases, then one repaint through Dispatch, which calls
 * OnGUI on the registered handlers in order until one uses the event. A button is known only by
 * its place in the handler's call order, so a handler must issue the same controls for the press
 * and the release that the hot control links.
 */
#include "engine/gui/GUI.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"
#include "engine/ui/text/RichText.h"

namespace lumora::engine {

namespace {
constexpr size_t kBadMarkupMemory = 256;
}

GUI::GUI(Engine& engine) : m_engine(engine) {}

void GUI::Add(GuiHandler* h) {
    if (h && std::find(m_handlers.begin(), m_handlers.end(), h) == m_handlers.end())
        m_handlers.push_back(h);
}

// Works during a dispatch too: the snapshot entry becomes null instead of being erased, because
// Dispatch is iterating that vector and skips nulls.
void GUI::Remove(GuiHandler* h) {
    m_handlers.erase(std::remove(m_handlers.begin(), m_handlers.end(), h), m_handlers.end());
    std::replace(m_snapshot.begin(), m_snapshot.end(), h, static_cast<GuiHandler*>(nullptr));
}

void GUI::Frame() {
    Input& in = m_engine.input();
    Vector3 mp = in.mousePosition();
    // Input counts y upward from the bottom, the GUI downward from the top: on a screen 720 high,
    // y 700 becomes 20.
    Vector2 pos{mp.x, static_cast<float>(m_engine.screen().height()) - mp.y};
    for (int b = 0; b < 3; ++b) {
        if (in.GetMouseButtonDown(b)) {
            m_event = {EventType::MouseDown, pos, b};
            Dispatch();
        }
    }
    for (int b = 0; b < 3; ++b) {
        if (in.GetMouseButtonUp(b)) {
            m_event = {EventType::MouseUp, pos, b};
            Dispatch();
            // A press whose control is gone ends with its button.
            if (b == 0) m_hotControl = 0;
        }
    }
    m_commandCount = 0;
    m_event = {EventType::Repaint, pos, 0};
    Dispatch();
}

void GUI::Dispatch() {
    // Iterating a copy lets OnGUI add handlers without invalidating the loop; a handler added now
    // first sees the next event.
    m_snapshot = m_handlers;
    const EventType type = m_event.type;
    for (GuiHandler* h : m_snapshot) {
        if (!h) continue;
        // Each handler sees the event unless one before it used it.
        if (m_event.type == EventType::Used) break;
        m_event.type = type;
        m_nextControl = 0;
        try {
            h->OnGUI(*this);
        } catch (const std::exception& e) {
            CoreLog(CoreLogLevel::Error, std::string("OnGUI failed: ") + e.what());
        }
    }
    m_snapshot.clear();
}

// Slots are reused between frames and keep their old text, style and colour, so the caller sets
// what it needs. The reference lasts until the next Push, which may reallocate.
GUI::Command& GUI::Push(Command::Kind kind, const Rect& r) {
    if (m_commandCount == m_commands.size()) m_commands.emplace_back();
    Command& c = m_commands[m_commandCount++];
    c.kind = kind;
    c.rect = r;
    return c;
}

bool GUI::Button(const Rect& r, std::string_view text) {
    const int id = ++m_nextControl;
    switch (m_event.type) {
        case EventType::MouseDown:
            if (m_event.button == 0 && r.Contains(m_event.mousePosition)) {
                m_hotControl = id;
                m_event.Use();
            }
            return false;
        case EventType::MouseUp:
            if (m_hotControl == id && m_event.button == 0) {
                m_hotControl = 0;
                m_event.Use();
                return r.Contains(m_event.mousePosition);
            }
            return false;
        case EventType::Repaint: {
            bool hot = m_hotControl == id || r.Contains(m_event.mousePosition);
            Push(Command::Kind::Box, r).color = hot ? buttonHotColor : buttonColor;
            Command& t = Push(Command::Kind::Text, r);
            t.text.assign(text);
            t.style = m_buttonStyle;
            t.color = Color32(m_buttonStyle.textColor);
            return false;
        }
        default:
            return false;
    }
}

void GUI::Label(const Rect& r, std::string_view text, const GUIStyle& style) {
    // Labels take a number for every event type, so the ids of buttons after them do not shift
    // between events.
    ++m_nextControl;
    if (m_event.type != EventType::Repaint) return;
    if (style.richText) CheckRichText(text);
    Command& t = Push(Command::Kind::Text, r);
    t.text.assign(text);
    t.style = style;
    t.color = Color32(style.textColor);
}

void GUI::CheckRichText(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return;
    std::vector<RichColorRun> runs;
    StripRichText(text, m_plain, runs);
    static const char* kTags[] = {"<color", "</color", "<size", "</size",
                                  "<b>",    "</b>",    "<i>",   "</i>"};
    bool broken = std::any_of(std::begin(kTags), std::end(kTags),
                              [&](const char* t) { return m_plain.find(t) != std::string::npos; });
    if (!broken) return;
    size_t key = std::hash<std::string_view>{}(text);
    // Remembering hashes logs a bad text once instead of on every repaint; emptying the set at 256
    // entries bounds its memory, though a warning can then recur.
    if (m_badMarkupSeen.size() >= kBadMarkupMemory) m_badMarkupSeen.clear();
    if (m_badMarkupSeen.insert(key).second)
        CoreLog(CoreLogLevel::Warning, "GUI label: broken rich text, tags shown as text: " +
                                           std::string(text.substr(0, 80)));
}

}  // namespace lumora::engine
