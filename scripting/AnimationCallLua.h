#pragma once

#include <memory>
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// The target of animation events: a clip's event names Event or EventObj with a key
// "Module.Function", and that Lua function is called with the animator or the object.
class AnimationCallLua : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "AnimationCallLua"; }

    // The animation state machine on this object, looked up once when the component wakes.
    std::shared_ptr<engine::Component> anim;

    void Awake() override;
    void Event(const std::string& key);
    void EventObj(const std::string& key);

private:
    void CallKey(const std::string& key, const std::shared_ptr<engine::Object>& arg);
};

}  // namespace lumora
