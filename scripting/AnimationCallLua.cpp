/*
 * Turns an animation event's key into a Lua call: both entry points pass the key and their own
 * argument to CallKey, which splits the key and goes through Util::CallMethod.
 */
#include "scripting/AnimationCallLua.h"

#include <vector>

#include "core/Util.h"
#include "engine/scene/GameObject.h"

namespace lumora {

void AnimationCallLua::Awake() {
    anim = gameObject() ? gameObject()->GetComponent("Animator") : nullptr;
}

void AnimationCallLua::Event(const std::string& key) {
    CallKey(key, anim);
}

void AnimationCallLua::EventObj(const std::string& key) {
    CallKey(key, gameObject() ? gameObject()->shared() : nullptr);
}

void AnimationCallLua::CallKey(const std::string& key, const std::shared_ptr<engine::Object>& arg) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot; (dot = key.find('.', start)) != std::string::npos; start = dot + 1)
        parts.push_back(key.substr(start, dot - start));
    // The text after the last full stop, or the whole key when there is none. Only the first two
    // parts are used: "A.B.C" calls B in A.
    parts.push_back(key.substr(start));
    if (parts.size() < 2) return;  // a key without a full stop names nothing
    Util::CallMethod(enginePtr(), parts[0], parts[1], {arg ? engine::Value(arg) : engine::Value()});
}

}  // namespace lumora
