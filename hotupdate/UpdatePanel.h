#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "scripting/LuaBehaviour.h"

namespace lumora::engine {
class GameObject;
class Text;
class Button;
class Slider;
}  // namespace lumora::engine

namespace lumora {

// The start-up screen before Lua takes over: turns the update messages into bar positions and
// texts, and offers one tip button for errors and the new-version prompt.
class UpdatePanel : public LuaBehaviour {
public:
    const char* TypeName() const override { return "UpdatePanel"; }

    std::shared_ptr<engine::GameObject> tipMessageBox;
    std::shared_ptr<engine::Text> tipsText;
    std::shared_ptr<engine::Button> TipsButton;
    std::shared_ptr<engine::Slider> BarPanel;
    std::shared_ptr<engine::Text> BarText;
    std::shared_ptr<engine::Text> LoadText;

    int m_TotalCount = 0;
    int m_CurCount = 0;
    int m_fileCount = 0;
    int m_CurFileCount = 0;

    static const std::array<const char*, 8> loadTextlist;
    std::vector<std::string> loadTextArray;
    int loadTextLen = 0;

    // The names this view registers with the dispatcher.
    static const std::vector<std::string>& MessageNames();

    void tipMessageBoxActivite(bool show, const std::string& text);
    void TipsButtonFun();
    std::string getRandomLoadText() const;
    engine::Routine LoadingEffect();

    void OnMessage(IMessage& message) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Called whenever a message has set the three display parts (a terminal mirror in the demo).
    using Observer = std::function<void(UpdatePanel&, const std::string& message)>;
    static void SetObserver(Observer o);

private:
    engine::Routine ReadLoadText(std::string url);
    void SetVisibility(const std::string& name);
    void Register();
    void Unregister();
    bool m_registered = false;
};

}  // namespace lumora
