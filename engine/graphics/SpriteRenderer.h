#pragma once

#include <array>
#include <memory>

#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace lumora::engine {

class Sprite;

// A sprite drawn in the world at its pixels-per-unit size around its pivot.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;
    const char* TypeName() const override { return "SpriteRenderer"; }

    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    // The four corners in world space (bottom-left, top-left, top-right, bottom-right) with
    // their texture coordinates; false when there is nothing to draw.
    struct Quad {
        Vector3 corners[4];
        float uv[4][2];
    };
    bool WorldQuad(Quad& out) const;
};

}  // namespace lumora::engine
