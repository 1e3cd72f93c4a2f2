/*
 * Binds the events of a panel's controls to Lua functions. An Add method checks the object and the
 * function, finds the control with Require and adds a listener that holds the object weakly and
 * the function strongly. When the event fires, the listener goes through CallIfLive, which skips
 * released functions and logs failures. Clicks and toggles are also recorded in maps, and
 * disposing an entry silences the listener still on the control. Update runs the script's frame
 * function and then checks the platform's exit keys.
 */
#include "scripting/LuaBehaviour.h"

#include <stdexcept>

#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Console.h"
#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scripting/ButtonLongPress.h"

namespace lumora::Framework {

using namespace engine;

namespace {
// Both tests are needed: a listener can still hold a function that has already been disposed.
bool Usable(const LuaBehaviour::FunctionRef& f) {
    return f && f->IsValid();
}

// "Global_UI/Canvas/Layer2/ShopPanel/Buy": which control, wherever the error is read.
std::string ControlPath(const std::weak_ptr<GameObject>& w) {
    auto go = w.lock();
    if (!go) return "(destroyed control)";
    std::string path = go->name();
    // Climbs from the parent and puts each name in front: "Buy" becomes "ShopPanel/Buy", then
    // "Layer2/ShopPanel/Buy".
    for (Transform* t = go->transform()->parent(); t && t->gameObject(); t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Calls a script function if it is still held; a released one is skipped without a sound. A
// failing callback is logged here, naming the control and its event, and stays inside this
// control: the event dispatch that called it carries on.
void CallIfLive(const LuaBehaviour::FunctionRef& f, ValueList args, const char* event,
                const std::weak_ptr<GameObject>& control) {
    if (!Usable(f)) return;
    try {
        f->Call(args);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("LuaBehaviour: the Lua ") + event + " callback of '" +
                        ControlPath(control) + "' failed: " + e.what());
    }
}

// The two texts only build the error, such as "AddClick: 'Buy' has no Button". The throw ends the
// Add method before a listener is added.
template <class C>
std::shared_ptr<C> Require(GameObject* go, const char* op, const char* control) {
    auto c = go->GetComponent<C>();
    if (!c) throw std::runtime_error(std::string(op) + ": '" + go->name() + "' has no " + control);
    return c;
}

// Listeners hold the object weakly: a destroyed control's events never reach a dead object.
std::weak_ptr<GameObject> Weak(GameObject* go) {
    return go->shared();
}
// Once the object is gone, lock() gives null and the Value is made from a null pointer.
Value Obj(const std::weak_ptr<GameObject>& w) {
    return Value(std::static_pointer_cast<Object>(w.lock()));
}
}  // namespace

// Refuses a duplicate key instead of replacing its function, so a key must be released before it
// can be bound again.
void LuaBehaviour::Record(std::map<std::string, FunctionRef>& map, const std::string& key,
                          const FunctionRef& f) {
    if (map.count(key))
        throw std::runtime_error("An item with the same key has already been added. Key: " + key);
    map.emplace(key, f);
}

void LuaBehaviour::ReleaseEntry(std::map<std::string, FunctionRef>& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) return;
    // Erasing alone would not be enough: the control's listener has its own shared pointer to the
    // function, and only Dispose makes that one unusable too.
    if (it->second) it->second->Dispose();
    map.erase(it);
}

void LuaBehaviour::Release(std::map<std::string, FunctionRef>& map) {
    for (auto& [k, f] : map)
        if (f) f->Dispose();
    map.clear();
}

// There is one update function, so a later call replaces the earlier; null stops the updates, as
// CallIfLive skips it.
void LuaBehaviour::AddUpdateFunc(FunctionRef func) {
    updateFunc = std::move(func);
}

// The instance id as key lets buttons with equal names be bound side by side. Binding the same
// object twice throws until RemoveClick or ClearClick frees its key.
void LuaBehaviour::AddClick(GameObject* go, FunctionRef luafunc) {
    if (!IsAlive(go) || !luafunc) return;
    // Recorded before the control is looked up: a missing button still leaves the key taken.
    Record(buttons, std::to_string(go->GetInstanceID()), luafunc);
    auto button = Require<Button>(go, "AddClick", "Button");
    auto w = Weak(go);
    button->onClick().AddListener([w, luafunc] { CallIfLive(luafunc, {Obj(w)}, "click", w); });
}

void LuaBehaviour::AddClick(GameObject* go, FunctionRef luafunc, bool /*needSound*/) {
    AddClick(go, std::move(luafunc));
}

void LuaBehaviour::AddToggle(GameObject* go, FunctionRef luafunc) {
    if (!IsAlive(go) || !luafunc) return;
    // Keyed by name, unlike clicks: a second toggle with the same name throws here, before its
    // listener is added.
    Record(Toggles, go->name(), luafunc);
    auto toggle = Require<Toggle>(go, "AddToggle", "Toggle");
    auto w = Weak(go);
    toggle->onValueChanged().AddListener([w, luafunc](bool on) {
        // Switching off is not reported, so the script's second argument is true whenever it is
        // called.
        if (on) CallIfLive(luafunc, {Obj(w), Value(true)}, "toggle (value changed)", w);
    });
}

void LuaBehaviour::AddSlider(GameObject* go, FunctionRef luafunc) {
    if (!IsAlive(go) || !luafunc) return;
    auto slider = Require<Slider>(go, "AddSlider", "Slider");
    auto w = Weak(go);
    // Unlike a toggle, every reported change is passed on, with the new value as the second
    // argument.
    slider->onValueChanged().AddListener([w, luafunc](float v) {
        CallIfLive(luafunc, {Obj(w), Value(v)}, "slider (value changed)", w);
    });
}

void LuaBehaviour::AddScrollView(GameObject* go, FunctionRef luafunc1, FunctionRef luafunc2) {
    if (!IsAlive(go) || !luafunc1 || !luafunc2) return;
    auto scroll = Require<ScrollRect>(go, "AddScrollView", "ScrollRect");
    auto w = Weak(go);
    // The listener uses srb through this, and the scroll view may outlive the component, so a weak
    // reference to the component is checked before srb is touched.
    auto self = std::weak_ptr<Object>(shared_from_this());
    scroll->onValueChanged().AddListener([this, self, w, luafunc1, luafunc2](Vector2 p) {
        if (!self.lock()) return;
        // Repeated positions go to the first function, genuine changes to the second; the last
        // position is one per component, shared by every scroll view bound through it.
        if (p == srb) {
            CallIfLive(luafunc1, {Obj(w), Value(srb)}, "scroll view (same position)", w);
        } else {
            // Stored before the call, so a script that reads srb sees the new position. With srb
            // at (0, 1), a report of (0, 0.5) calls luafunc2; the same report again calls
            // luafunc1.
            srb = p;
            CallIfLive(luafunc2, {Obj(w), Value(srb)}, "scroll view (value changed)", w);
        }
    });
}

void LuaBehaviour::AddLongPress(GameObject* go, FunctionRef luafunc) {
    if (!IsAlive(go) || !luafunc) return;
    // The component must already be on the object; it is not added here.
    auto lp = Require<ButtonLongPress>(go, "AddLongPress", "ButtonLongPress");
    auto w = Weak(go);
    lp->onLongPress.AddListener([w, luafunc] { CallIfLive(luafunc, {Obj(w)}, "long press", w); });
}

void LuaBehaviour::AddPressDown(GameObject* go, FunctionRef luafunc) {
    if (!IsAlive(go) || !luafunc) return;
    auto c = Require<ButtonPressDown>(go, "AddPressDown", "ButtonPressDown");
    auto w = Weak(go);
    c->onLongPress.AddListener([w, luafunc] { CallIfLive(luafunc, {Obj(w)}, "press down", w); });
}

void LuaBehaviour::AddPressUp(GameObject* go, FunctionRef luafunc) {
    if (!IsAlive(go) || !luafunc) return;
    auto c = Require<ButtonPressUp>(go, "AddPressUp", "ButtonPressUp");
    auto w = Weak(go);
    c->onLongPress.AddListener([w, luafunc] { CallIfLive(luafunc, {Obj(w)}, "press up", w); });
}

void LuaBehaviour::RemoveClick(GameObject* go) {
    if (!IsAlive(go)) return;
    std::string key = std::to_string(go->GetInstanceID());
    // Without an entry in this component's map the button is left alone, including listeners
    // others added.
    if (!buttons.count(key)) return;
    ReleaseEntry(buttons, key);
    // Every run-time listener goes, whoever added it; the template's stay.
    if (auto b = go->GetComponent<Button>()) b->onClick().RemoveAllListeners();
}

void LuaBehaviour::RemoveToggle(GameObject* go) {
    // The listener stays on the toggle, but its function is disposed. The object must still have
    // the name it was bound under, or no entry is found.
    if (IsAlive(go)) ReleaseEntry(Toggles, go->name());
}
void LuaBehaviour::RemoveSlider(GameObject* go) {
    if (IsAlive(go)) ReleaseEntry(Sliders, go->name());
}
void LuaBehaviour::RemoveLongPress(GameObject* go) {
    if (IsAlive(go)) ReleaseEntry(longPress, go->name());
}

// Unlike RemoveClick, this leaves the listeners on the buttons; they find their functions disposed
// and do nothing.
void LuaBehaviour::ClearClick() {
    Release(buttons);
}
void LuaBehaviour::ClearToggle() {
    Release(Toggles);
}
void LuaBehaviour::ClearSlider() {
    Release(Sliders);
}
void LuaBehaviour::ClearLongPress() {
    Release(longPress);
}

// Disposes the recorded functions before ClearMemory runs. A second run finds the maps empty.
void LuaBehaviour::CleanUp() {
    ClearClick();
    ClearSlider();
    ClearToggle();
    ClearLongPress();
    Util::ClearMemory(engine());
}

void LuaBehaviour::OnClick() {
    // The object's name serves as the Lua module: on an object named ShopPanel this calls
    // ShopPanel.OnClick.
    if (gameObject()) Util::CallMethod(enginePtr(), gameObject()->name(), "OnClick");
}

void LuaBehaviour::OnClickEvent(GameObject* go) {
    if (gameObject())
        Util::CallMethod(enginePtr(), gameObject()->name(), "OnClick", {Value::FromObject(go)});
}

void LuaBehaviour::Update() {
    // An empty or released function is skipped inside CallIfLive, so the key checks below still
    // run.
    if (gameObject())
        CallIfLive(updateFunc, {Value(engine().time().deltaTime())}, "update", Weak(gameObject()));
    Input& in = engine().input();
    switch (Util::GetRunPlatform(engine())) {
        case 5:  // the editor
            if (in.GetKeyDown(KeyCode::Escape))
                Util::CallMethod(enginePtr(), "GlobalListener", "OnApplicationExitGame",
                                 {Value(1)});
            break;
        case 2:  // Android: Escape is the back button
            if (in.GetKeyDown(KeyCode::Escape))
                Util::CallMethod(enginePtr(), "GlobalListener", "OnApplicationExitGame",
                                 {Value(1)});
            // Both keys call the same Lua function and the argument tells them apart: 1 for
            // Escape, 2 for Home. The tests are separate, so both keys in one frame make two
            // calls.
            if (in.GetKeyDown(KeyCode::Home))
                Util::CallMethod(enginePtr(), "GlobalListener", "OnApplicationExitGame",
                                 {Value(2)});
            break;
        default:
            break;
    }
}

}  // namespace lumora::Framework
