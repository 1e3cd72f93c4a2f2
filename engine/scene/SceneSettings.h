#pragma once

#include <string>
#include <string_view>

#include "engine/graphics/RenderSettings.h"

namespace lumora::engine {

class Engine;

// The optional "settings" object of a scene file (docs/templates.md), made the engine's when
// the scene becomes active. Every key may be left out; a missing one keeps its default.
struct SceneSettings {
    RenderSettings render;

    // Reads the block from a scene file's text. A bad value or an unknown key leaves `out` at
    // the defaults, false, and `error` saying which key and why; a file without the block is
    // fine.
    static bool Read(std::string_view sceneJson, SceneSettings& out, std::string& error);
    void Apply(Engine& engine) const;
};

}  // namespace lumora::engine
