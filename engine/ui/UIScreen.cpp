/*
 * Reads the engine's screen width and height and returns them as a float vector.
 */
#include "engine/ui/UIScreen.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"

namespace lumora::engine {

Vector2 UIScreenSize(Engine& engine) {
    Screen& s = engine.screen();
    return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}

}  // namespace lumora::engine
