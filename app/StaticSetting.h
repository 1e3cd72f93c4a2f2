#pragma once

#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"

namespace lumora::app {

// `--set Class.Field=value`: writes a static field of a registered class (AppConst.SocketPort,
// AppConst.ConfigUrl, ...) through the reflection registry, so the option reaches exactly what
// scripts reach. The value is read as the field's kind: an integer, a number, true/false (or
// 1/0) or text taken as it stands. Throws std::invalid_argument with one line naming what was
// wrong: the form, the class, the field, or the value. A static property that is not a field
// (Time.timeScale) belongs to an engine: without `engine` it is only checked, not written.
void ApplyStaticSetting(const std::string& assignment, engine::Engine* engine = nullptr);

// Writes the settings again when it starts. Added to the entry object after Main, it starts
// right after Main and before the managers Main attaches, so a field that Main resets
// (AppConst.DebugMode) holds the given value when the game manager reads it.
class StaticSettings : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "StaticSettings"; }
    void Start() override;
    std::vector<std::string> assignments;
};

}  // namespace lumora::app
