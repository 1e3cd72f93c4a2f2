#pragma once

#include <string>

#include "engine/math/Color.h"

namespace lumora::engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The look of the active scene: ambient light, fog and sky, replaced by each scene load (a
// scene without settings brings the defaults back). The renderer draws unlit sprites and UI
// with no fog or sky, so these are kept for scripts to read and set; nothing draws them yet.
struct RenderSettings {
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    // The name of a Material asset; "" for none.
    std::string skybox;
};

}  // namespace lumora::engine
