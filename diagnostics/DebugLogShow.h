#pragma once

#include <deque>
#include <memory>
#include <string>

#include "diagnostics/DebugShowSite.h"
#include "engine/gui/GUI.h"
#include "engine/log/Console.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// The developer overlay: a toggle showing the last five log messages in colour, buttons for the
// file log's console levels, a debug-connect button, a button that runs an extra Lua chunk, and
// a server-switch panel shown while it is open. Added only when the debug mode asks for it.
class DebugLogShow : public engine::MonoBehaviour, public engine::GuiHandler {
public:
    static constexpr size_t kMaxLogs = 5;
    static constexpr const char* kDefaultDebugAddress = "127.0.0.1";

    const char* TypeName() const override { return "DebugLogShow"; }

    std::deque<std::string> logs;
    std::string tips;
    engine::GUIStyle style;
    bool debug = false;
    std::shared_ptr<engine::GameObject> changeServer;

    static void SetSite(DebugShowSite site);
    static const DebugShowSite& site();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnGUI(engine::GUI& gui) override;

    void ShowTips(const std::string& msg, const std::string& stackTrace, engine::LogType type);
    // The first button's action.
    void Toggle();
    void EnableDebug();
    void LoadLua();
    engine::Routine WWWLua(std::string url);
    // Runs a downloaded chunk only when its SHA-256 is the expected one; false (logged) if not.
    bool RunVerified(const std::string& chunk, const std::string& expectedHex);

    static std::string Sha256Hex(const std::string& data);
    static const char* ColorPrefix(engine::LogType type);

private:
    void Subscribe(bool on);
    uint64_t m_listener = 0;
};

}  // namespace lumora
