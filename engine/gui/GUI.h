#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/gui/Event.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

namespace lumora::engine {

class Engine;

// A component that draws with the immediate-mode GUI registers itself (OnEnable) and leaves
// (OnDisable); OnGUI then runs once for every GUI event of every frame.
class GuiHandler {
public:
    virtual ~GuiHandler() = default;
    virtual void OnGUI(class GUI& gui) = 0;
};

// The engine's immediate-mode GUI. In the frame's GUI step it turns the frame's mouse input into
// events, hands each to every handler, and keeps what the repaint asked to draw; the renderer
// draws that over the scene. Rectangles are pixels with the origin at the top left.
class GUI {
public:
    struct Command {
        enum class Kind : uint8_t { Box, Text } kind = Kind::Box;
        Rect rect;
        Color32 color;
        std::string text;
        GUIStyle style;
    };

    explicit GUI(Engine& engine);
    GUI(const GUI&) = delete;
    GUI& operator=(const GUI&) = delete;

    void Add(GuiHandler* h);
    void Remove(GuiHandler* h);
    size_t handlerCount() const { return m_handlers.size(); }

    // Runs the frame's events through the handlers (the engine calls it in the GUI step).
    void Frame();

    // True on the release of a press that began on it, with the pointer still on it.
    bool Button(const Rect& r, std::string_view text);
    void Label(const Rect& r, std::string_view text, const GUIStyle& style);
    void Label(const Rect& r, std::string_view text) { Label(r, text, m_labelStyle); }

    Event& current() { return m_event; }
    // What the last repaint drew, in order.
    const Command* commands() const { return m_commands.data(); }
    size_t commandCount() const { return m_commandCount; }

    // Colours of the default skin.
    Color32 buttonColor{40, 40, 40, 220};
    Color32 buttonHotColor{90, 90, 90, 230};

private:
    void Dispatch();
    Command& Push(Command::Kind kind, const Rect& r);
    void CheckRichText(std::string_view text);

    Engine& m_engine;
    std::vector<GuiHandler*> m_handlers;
    std::vector<GuiHandler*> m_snapshot;
    Event m_event;
    int m_nextControl = 0;
    int m_hotControl = 0;
    GUIStyle m_labelStyle = GUIStyle::Label();
    GUIStyle m_buttonStyle = GUIStyle::Button();
    std::vector<Command> m_commands;
    size_t m_commandCount = 0;
    std::unordered_set<size_t> m_badMarkupSeen;
    std::string m_plain;
};

}  // namespace lumora::engine
