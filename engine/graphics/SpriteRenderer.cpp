/*
 * Turns a sprite's pixel rect, pivot and flips into four textured corners in world space.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/assets/Sprite.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

bool SpriteRenderer::WorldQuad(Quad& out) const {
    if (!sprite || !sprite->texture() || !transform()) return false;
    const auto& r = sprite->rectValues();
    float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100.f;
    Vector2 pivot = sprite->pivot();
    // The pivot is the local origin: 200x100 pixels with pivot (100, 50) at 100 per unit spans
    // -1..1 by -0.5..0.5.
    float x0 = -pivot.x / ppu, y0 = -pivot.y / ppu;
    float x1 = x0 + r[2] / ppu, y1 = y0 + r[3] / ppu;
    // Flipping mirrors around the pivot, as it does in the engine.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    auto uv = sprite->uv();
    // Texture coordinates stay with their corners, so one flip mirrors the image and reverses the
    // winding.
    const Vector3 local[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    const float uvs[4][2] = {{uv[0], uv[1]}, {uv[0], uv[3]}, {uv[2], uv[3]}, {uv[2], uv[1]}};
    Matrix4x4 m = transform()->localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        out.corners[i] = m.MultiplyPoint3x4(local[i]);
        out.uv[i][0] = uvs[i][0];
        out.uv[i][1] = uvs[i][1];
    }
    return true;
}

}  // namespace lumora::engine
