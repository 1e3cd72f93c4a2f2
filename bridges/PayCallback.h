#pragma once

#include <span>
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class Engine;
}

namespace lumora {

// The receiver of the host's payment and login answers, attached as the manager "PayCallback"
// to the manager host object "GameManager" (the name the host addresses). Each receiver method
// writes its console line, if any, then hands the text unchanged to its Lua function.
class PayCallback : public engine::MonoBehaviour {
public:
    enum class Level { None, Info, Warning, Error };
    struct Receiver {
        const char* method;
        const char* luaFunction;  // in GamePayHandle; null: the line is all it does
        const char* line;         // the console line (the text is appended when `withText`)
        Level level;
        bool withText;
    };

    const char* TypeName() const override { return "PayCallback"; }

    // The receiver methods, by the names the host calls.
    static std::span<const Receiver> Receivers();
    static const Receiver* FindReceiver(const std::string& method);
    void Receive(const Receiver& r, const std::string& text);

    // A screenshot, written as PNG to DataPath + "Screenshot.png"; its path. It needs the scene
    // object "Global_UI/UICamera" and holds the whole frame the renderer draws (overlay canvases
    // included, as the UI camera sees them here). Failures are not caught (no UI camera, no
    // renderer, a file that cannot be written).
    static std::string JieTuPath(engine::Engine& engine);
};

}  // namespace lumora
