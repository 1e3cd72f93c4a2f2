#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/reflect/ScriptFunction.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"

namespace lumora {

// A click callback that ignores multi-touch: the virtual list's items use it.
class UIClickHandler : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    using PointerEvetCallBackFunc =
        std::function<void(engine::GameObject*, engine::PointerEventData&)>;
    using Handle = uint64_t;

    UIClickHandler() = default;
    const char* TypeName() const override { return "UIClickHandler"; }

    // The handler on the object (or the transform's object), added when missing. The sound
    // flag of the two-argument forms is accepted and ignored.
    static std::shared_ptr<UIClickHandler> Get(engine::GameObject* go);
    static std::shared_ptr<UIClickHandler> Get(engine::GameObject* go, bool sound);
    static std::shared_ptr<UIClickHandler> Get(engine::Transform* tran);
    static std::shared_ptr<UIClickHandler> Get(engine::Transform* tran, bool sound);

    // onPointerClick: callbacks added and removed one by one.
    Handle AddClick(PointerEvetCallBackFunc fn);
    bool RemoveClick(Handle h);
    // A script function; removed again by the same function object.
    Handle AddClick(const std::shared_ptr<engine::ScriptFunction>& fn);
    bool RemoveClick(const std::shared_ptr<engine::ScriptFunction>& fn);
    size_t clickCount() const { return m_onPointerClick.size(); }

    // Empties onPointerClick; with isDestroy, destroys the component at once.
    void RemoveAllHandler(bool isDestroy);

    void OnPointerClick(engine::PointerEventData& e) override;

private:
    struct Entry {
        Handle handle;
        PointerEvetCallBackFunc fn;
        std::shared_ptr<engine::ScriptFunction> script;
    };
    std::vector<Entry> m_onPointerClick;
    Handle m_next = 0;
};

}  // namespace lumora
