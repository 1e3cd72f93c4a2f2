/*
 * Keeps a list of click callbacks on a game object and runs them in the order they were added.
 * Native and script callbacks share the list: a script function is wrapped in a native one and
 * also stored beside it, so that it can be found again for removal.
 */
#include "scripting/UIClickHandler.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Console.h"
#include "engine/reflect/Value.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/events/EventData.h"

namespace lumora {

using namespace engine;

std::shared_ptr<UIClickHandler> UIClickHandler::Get(GameObject* go) {
    if (!IsAlive(go)) return nullptr;
    if (auto h = go->GetComponent<UIClickHandler>()) return h;
    return go->AddComponent<UIClickHandler>();
}
std::shared_ptr<UIClickHandler> UIClickHandler::Get(GameObject* go, bool) {
    return Get(go);
}
std::shared_ptr<UIClickHandler> UIClickHandler::Get(Transform* tran) {
    return tran ? Get(tran->gameObject()) : nullptr;
}
std::shared_ptr<UIClickHandler> UIClickHandler::Get(Transform* tran, bool) {
    return Get(tran);
}

UIClickHandler::Handle UIClickHandler::AddClick(PointerEvetCallBackFunc fn) {
    // Handles start at 1, which leaves 0 to mean that nothing was added.
    Handle h = ++m_next;
    m_onPointerClick.push_back({h, std::move(fn), nullptr});
    return h;
}

bool UIClickHandler::RemoveClick(Handle h) {
    return std::erase_if(m_onPointerClick, [h](const Entry& e) { return e.handle == h; }) > 0;
}

UIClickHandler::Handle UIClickHandler::AddClick(const std::shared_ptr<ScriptFunction>& fn) {
    if (!fn) return 0;
    Handle h = ++m_next;
    m_onPointerClick.push_back({h,
                                [fn](GameObject* go, PointerEventData& e) {
                                    // Tested at each click, since the function may stop being
                                    // valid after it was added.
                                    if (fn->IsValid())
                                        fn->Call({Value::FromObject(go), Value::FromObject(&e)});
                                },
                                fn});
    return h;
}

bool UIClickHandler::RemoveClick(const std::shared_ptr<ScriptFunction>& fn) {
    for (auto it = m_onPointerClick.begin(); it != m_onPointerClick.end(); ++it) {
        // Equals also matches another wrapper of the same function. Only the first match goes, so
        // a function added twice must be removed twice.
        if (it->script && fn && (it->script == fn || it->script->Equals(*fn))) {
            m_onPointerClick.erase(it);
            return true;
        }
    }
    return false;
}

void UIClickHandler::RemoveAllHandler(bool isDestroy) {
    m_onPointerClick.clear();
    // Must stay last, as the component must not be touched once destroyed.
    if (isDestroy) DestroyImmediate(this);
}

void UIClickHandler::OnPointerClick(PointerEventData& e) {
    // A second finger on the screen makes the click a gesture, not a click.
    if (engine().input().touchCount() > 1) return;
    if (m_onPointerClick.empty()) {
        Debug::LogError("系統暫未開放");
        return;
    }
    // Holds the game object while the callbacks run, in case one of them drops it.
    auto self = gameObject()->shared();
    // Callbacks may add or remove entries, which would invalidate iterators into the member list.
    // With the copy, an entry removed during a click still runs this time, and an added one waits
    // for the next click.
    std::vector<Entry> snapshot = m_onPointerClick;
    for (auto& entry : snapshot) entry.fn(self.get(), e);
}

}  // namespace lumora
