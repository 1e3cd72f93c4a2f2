#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/View.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/ScriptFunction.h"

namespace lumora::engine {
class GameObject;
}

namespace lumora {
namespace Framework {

// The component through which a panel's script receives the events of the controls inside
// it. The maps own the script functions they hold: removing or clearing an entry disposes it,
// and a listener whose function was disposed does nothing on later events.
class LuaBehaviour : public View {
public:
    using FunctionRef = std::shared_ptr<engine::ScriptFunction>;

    LuaBehaviour() = default;
    const char* TypeName() const override { return "Framework.LuaBehaviour"; }

    FunctionRef updateFunc;
    std::map<std::string, FunctionRef> buttons;  // keyed by the button object's instance id text
    std::map<std::string, FunctionRef> Toggles;  // keyed by the toggle object's name
    std::map<std::string, FunctionRef> Sliders;
    std::map<std::string, FunctionRef> longPress;
    engine::Vector2 srb;  // the last scroll position any bound scroll view reported

    void AddUpdateFunc(FunctionRef func);
    void AddClick(engine::GameObject* go, FunctionRef luafunc);
    void AddClick(engine::GameObject* go, FunctionRef luafunc, bool needSound);
    void AddToggle(engine::GameObject* go, FunctionRef luafunc);
    void AddSlider(engine::GameObject* go, FunctionRef luafunc);
    void AddScrollView(engine::GameObject* go, FunctionRef luafunc1, FunctionRef luafunc2);
    void AddLongPress(engine::GameObject* go, FunctionRef luafunc);
    void AddPressDown(engine::GameObject* go, FunctionRef luafunc);
    void AddPressUp(engine::GameObject* go, FunctionRef luafunc);

    void RemoveClick(engine::GameObject* go);
    void RemoveToggle(engine::GameObject* go);
    void RemoveSlider(engine::GameObject* go);
    void RemoveLongPress(engine::GameObject* go);
    void ClearClick();
    void ClearToggle();
    void ClearSlider();
    void ClearLongPress();
    // The destroy clean-up; scripts may call it too (as "OnDestroy").
    void CleanUp();

    void OnClick();
    void OnClickEvent(engine::GameObject* go);

    void Update() override;
    void OnDestroy() override { CleanUp(); }

private:
    static void Release(std::map<std::string, FunctionRef>& map);
    static void ReleaseEntry(std::map<std::string, FunctionRef>& map, const std::string& key);
    static void Record(std::map<std::string, FunctionRef>& map, const std::string& key,
                       const FunctionRef& f);
};

}  // namespace Framework

// The same component outside the framework's namespace; the update panel derives from it.
class LuaBehaviour : public Framework::LuaBehaviour {
public:
    LuaBehaviour() = default;
    const char* TypeName() const override { return "LuaBehaviour"; }
};

}  // namespace lumora
