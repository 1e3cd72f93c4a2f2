#include "engine/ui/UIScreen.h"

#include "engine/core/Engine.h"

namespace lumora::engine {

Vector2 UIScreenSize(Engine& engine) {
    (void)engine;
    return {1280, 720};
}

}  // namespace lumora::engine
