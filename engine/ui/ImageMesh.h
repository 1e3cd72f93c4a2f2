#pragma once

#include <array>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/VertexHelper.h"

namespace lumora::engine {

// The shapes an Image fills its rectangle with. Texture coordinates are u0, v0, u1, v1.
namespace image_mesh {

using UV = std::array<float, 4>;

// One quad, corners from the bottom left going round.
void AddQuad(VertexHelper& vh, float x0, float y0, float x1, float y1, const UV& uv, Color32 c);

// Nine parts: corners at their size, edges stretched along their length, the middle (when
// `fillCenter`) stretched both ways. `border` and `uvBorder` are left, bottom, right, top, the
// one in rectangle units, the other in texture coordinates.
void Sliced(VertexHelper& vh, const Rect& r, Vector4 border, const UV& uv, Vector4 uvBorder,
            Color32 c, bool fillCenter);

// The sprite repeated at its size from the bottom left, the last row and column cut; with a
// border the edges repeat along their length and the corners stay single, as sliced.
// `tile` is the sprite's size in rectangle units.
void Tiled(VertexHelper& vh, const Rect& r, Vector2 tile, Vector4 border, const UV& uv,
           Vector4 uvBorder, Color32 c, bool fillCenter);

// A sector of the rectangle swept from an edge or corner (see Image::FillMethod and
// fillOrigin): `quarters` is 1, 2 or 4 (Radial90, Radial180, Radial360).
void Radial(VertexHelper& vh, const Rect& r, const UV& uv, Color32 c, int quarters, int origin,
            bool clockwise, float amount);

}  // namespace image_mesh
}  // namespace lumora::engine
