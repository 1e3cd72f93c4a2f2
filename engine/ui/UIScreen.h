#pragma once

#include "engine/math/Vector2.h"

namespace lumora::engine {

class Engine;

// The screen size the UI lays out against, in pixels.
Vector2 UIScreenSize(Engine& engine);

}  // namespace lumora::engine
