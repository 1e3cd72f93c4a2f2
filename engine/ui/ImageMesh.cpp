/*
 * Emits the triangles for plain, sliced, tiled and radially filled sprites, mapping each piece of
 * the rectangle to its piece of the texture. Sliced and Tiled cut the rectangle into axis-aligned
 * cells and send them through AddQuad; Tiled falls back to Sliced when there is no middle to
 * repeat. Radial traces the outline of a sector and writes it as a triangle fan. The functions
 * append to the vertex helper, and clearing it is left to the caller.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace lumora::engine::image_mesh {

namespace {

constexpr float kPi = 3.14159265358979f;
// Enough tiles for any real screen; past it tiles grow instead, so a tiny sprite on a huge
// rectangle cannot flood the vertex stream.
constexpr int kMaxTiles = 4096;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Splits [lo, hi] into pieces of `step` from lo: calls f(a, b, fraction of a full step).
template <class F>
void Steps(float lo, float hi, float step, F f) {
    // A step of zero or less would not advance the loop, so it yields no pieces.
    if (hi <= lo || step <= 0) return;
    // The tolerance avoids a sliver when rounding leaves a just short of hi. From 0 to 25 in steps
    // of 10 the pieces end at 10, 20 and 25, the last with a fraction of 0.5.
    for (float a = lo; a < hi - 1e-4f; a += step) {
        const float b = std::min(a + step, hi);
        f(a, b, (b - a) / step);
    }
}

}  // namespace

void AddQuad(VertexHelper& vh, float x0, float y0, float x1, float y1, const UV& uv, Color32 c) {
    UIVertex q[4];
    q[0].position = {x0, y0, 0};
    q[1].position = {x0, y1, 0};
    q[2].position = {x1, y1, 0};
    q[3].position = {x1, y0, 0};
    q[0].uv0 = {uv[0], uv[1]};
    q[1].uv0 = {uv[0], uv[3]};
    q[2].uv0 = {uv[2], uv[3]};
    q[3].uv0 = {uv[2], uv[1]};
    for (auto& v : q) v.color = c;
    vh.AddUIVertexQuad(q);
}

void Sliced(VertexHelper& vh, const Rect& r, Vector4 border, const UV& uv, Vector4 uvBorder,
            Color32 c, bool fillCenter) {
    // Borders wider than the rectangle shrink together, keeping their proportions.
    auto fit = [](float& lo, float& hi, float size) {
        if (lo + hi > size && lo + hi > 0) {
            // Borders of 30 and 30 in a width of 40 give k = 40 / 60, so each becomes 20 and no
            // middle is left.
            const float k = size / (lo + hi);
            lo *= k;
            hi *= k;
        }
    };
    // Only the rectangle's borders are fitted; uvBorder stays whole, so a squeezed corner still
    // shows the full corner of the texture.
    fit(border.x, border.z, r.width);
    fit(border.y, border.w, r.height);
    const float xs[4] = {r.xMin(), r.xMin() + border.x, r.xMax() - border.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + border.y, r.yMax() - border.w, r.yMax()};
    const float us[4] = {uv[0], uv[0] + uvBorder.x, uv[2] - uvBorder.z, uv[2]};
    const float vs[4] = {uv[1], uv[1] + uvBorder.y, uv[3] - uvBorder.w, uv[3]};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Skip cells without area, which come from a zero border or a middle squeezed out by
            // fit.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AddQuad(vh, xs[i], ys[j], xs[i + 1], ys[j + 1], {us[i], vs[j], us[i + 1], vs[j + 1]},
                    c);
        }
}

void Tiled(VertexHelper& vh, const Rect& r, Vector2 tile, Vector4 border, const UV& uv,
           Vector4 uvBorder, Color32 c, bool fillCenter) {
    // The repeating middle of the sprite, in rectangle units and texture coordinates.
    float tw = tile.x - border.x - border.z, th = tile.y - border.y - border.w;
    const float iu0 = uv[0] + uvBorder.x, iu1 = uv[2] - uvBorder.z;
    const float iv0 = uv[1] + uvBorder.y, iv1 = uv[3] - uvBorder.w;
    const float x0 = r.xMin() + border.x, x1 = r.xMax() - border.z;
    const float y0 = r.yMin() + border.y, y1 = r.yMax() - border.w;
    // Without a repeating middle or room for one, the steps below would yield nothing. Sliced
    // takes over and also shrinks borders that are too wide.
    if (tw <= 0 || th <= 0 || x1 <= x0 || y1 <= y0) {
        Sliced(vh, r, border, uv, uvBorder, c, fillCenter);
        return;
    }
    const double tiles = std::ceil((x1 - x0) / tw) * std::ceil((y1 - y0) / th);
    if (tiles > kMaxTiles) {
        // Both sides grow by the square root of the excess, so the count falls by about the whole
        // of it: 16384 tiles give k = 2, and doubled tiles number about 4096.
        const float k = static_cast<float>(std::sqrt(tiles / kMaxTiles));
        tw *= k;
        th *= k;
    }
    if (fillCenter) {
        Steps(y0, y1, th, [&](float ya, float yb, float fy) {
            Steps(x0, x1, tw, [&](float xa, float xb, float fx) {
                // A cut tile gets equally cut texture coordinates: at a fraction of 0.5 it ends
                // halfway through the sprite's middle.
                AddQuad(vh, xa, ya, xb, yb, {iu0, iv0, Lerp(iu0, iu1, fx), Lerp(iv0, iv1, fy)}, c);
            });
        });
    }
    if (border == Vector4(0, 0, 0, 0)) return;
    // Edges repeat along their length; corners stay single.
    Steps(y0, y1, th, [&](float ya, float yb, float fy) {
        // The edges use the same steps as the middle, so their pieces line up with its tiles.
        const float v1 = Lerp(iv0, iv1, fy);
        if (border.x > 0) AddQuad(vh, r.xMin(), ya, x0, yb, {uv[0], iv0, iu0, v1}, c);
        if (border.z > 0) AddQuad(vh, x1, ya, r.xMax(), yb, {iu1, iv0, uv[2], v1}, c);
    });
    Steps(x0, x1, tw, [&](float xa, float xb, float fx) {
        const float u1 = Lerp(iu0, iu1, fx);
        if (border.y > 0) AddQuad(vh, xa, r.yMin(), xb, y0, {iu0, uv[1], u1, iv0}, c);
        if (border.w > 0) AddQuad(vh, xa, y1, xb, r.yMax(), {iu0, iv1, u1, uv[3]}, c);
    });
    // Index 0 is the left or bottom side and 1 the right or top, paired with the same choice in us
    // and vs.
    const float xs[2][2] = {{r.xMin(), x0}, {x1, r.xMax()}};
    const float ys[2][2] = {{r.yMin(), y0}, {y1, r.yMax()}};
    const float us[2][2] = {{uv[0], iu0}, {iu1, uv[2]}};
    const float vs[2][2] = {{uv[1], iv0}, {iv1, uv[3]}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            if (xs[i][1] > xs[i][0] && ys[j][1] > ys[j][0])
                AddQuad(vh, xs[i][0], ys[j][0], xs[i][1], ys[j][1],
                        {us[i][0], vs[j][0], us[i][1], vs[j][1]}, c);
}

void Radial(VertexHelper& vh, const Rect& r, const UV& uv, Color32 c, int quarters, int origin,
            bool clockwise, float amount) {
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return;
    // A complete fill needs only one quad, and for a full turn the fan's first and last rays would
    // coincide.
    if (amount >= 1) {
        AddQuad(vh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv, c);
        return;
    }
    // The sweep's centre and the direction pointing into the rectangle from it; the sweep
    // spans the same angle on either side of that direction. A full turn starts at its origin.
    Vector2 centre{r.center().x, r.center().y};
    float inward = 0;
    // Wrap into 0 to 3, negatives included, because the value indexes the tables below: -1 becomes
    // 3.
    origin = ((origin % 4) + 4) % 4;
    if (quarters == 4) {
        static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        // Facing away from the start puts both ends of the full turn on it. For the bottom, inward
        // is 90; a clockwise turn begins at 90 + 180 = 270 degrees, the same ray as -90.
        inward = kStart[origin] + 180;
    } else if (quarters == 2) {
        static constexpr float kIn[4] = {90, 0, -90, 180};  // from bottom, left, top, right
        inward = kIn[origin];
        const Vector2 mids[4] = {
            {centre.x, r.yMin()}, {r.xMin(), centre.y}, {centre.x, r.yMax()}, {r.xMax(), centre.y}};
        centre = mids[origin];
    } else {
        static constexpr float kIn[4] = {45, -45, -135, 135};  // from each corner
        inward = kIn[origin];
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        centre = corners[origin];
    }
    const float sweepDeg = 90.f * static_cast<float>(quarters);
    const float dir = clockwise ? -1.f : 1.f;
    // Back off half the span against the direction of travel. From the bottom-left corner
    // clockwise this is 45 + 45 = 90 degrees, straight up, and the sweep then falls towards 0.
    const float start = (inward - dir * sweepDeg / 2) * kPi / 180;
    const float sweep = amount * sweepDeg * kPi / 180;

    // Where the ray from the centre at angle a leaves the rectangle.
    auto edge = [&](float a) {
        float dx = std::cos(a), dy = std::sin(a);
        // The cosine of 90 degrees comes out as a tiny nonzero float. From a left corner a tiny
        // negative dx would meet the left side at t = 0 and collapse the point onto the centre.
        if (std::fabs(dx) < 1e-6f) dx = 0;
        if (std::fabs(dy) < 1e-6f) dy = 0;
        float t = 1e30f;
        if (dx > 0) t = std::min(t, (r.xMax() - centre.x) / dx);
        if (dx < 0) t = std::min(t, (r.xMin() - centre.x) / dx);
        if (dy > 0) t = std::min(t, (r.yMax() - centre.y) / dy);
        if (dy < 0) t = std::min(t, (r.yMin() - centre.y) / dy);
        return Vector2(centre.x + dx * t, centre.y + dy * t);
    };
    // The outline: the sweep's first edge point, the corners it passes, its last edge point.
    Vector2 points[6];
    // Six slots are enough: the two end points and at most four corners.
    int n = 0;
    points[n++] = edge(start);
    struct Corner {
        float at;
        Vector2 p;
    } passed[4];
    int m = 0;
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& k : corners) {
        const float dx = k.x - centre.x, dy = k.y - centre.y;
        // In a quarter fill one corner is the centre itself and has no direction.
        if (std::fabs(dx) < 1e-4f && std::fabs(dy) < 1e-4f) continue;
        // The angle travelled from the start to this corner, wrapped into one turn so that it
        // compares with sweep. With a start of 90 degrees going clockwise, a corner at 45 is 45
        // along.
        float rel = (std::atan2(dy, dx) - start) * dir;
        rel = std::fmod(rel, 2 * kPi);
        if (rel < 0) rel += 2 * kPi;
        // Corners lying on either end ray are left out, since edge() already supplies those points
        // and repeats would add empty triangles.
        if (rel > 1e-5f && rel < sweep - 1e-5f) passed[m++] = {rel, k};
    }
    // The fan joins neighbouring points, so corners left in table order could make its triangles
    // cross.
    for (int i = 1; i < m; ++i)  // at most four: in sweep order
        for (int j = i; j > 0 && passed[j].at < passed[j - 1].at; --j)
            std::swap(passed[j], passed[j - 1]);
    for (int i = 0; i < m; ++i) points[n++] = passed[i].p;
    points[n++] = edge(start + dir * sweep);

    auto vert = [&](Vector2 p) {
        UIVertex v;
        v.position = {p.x, p.y, 0};
        v.color = c;
        // Coordinates follow the position within the whole rectangle, so the picture stays still
        // while the sweep uncovers it.
        v.uv0 = {Lerp(uv[0], uv[2], (p.x - r.xMin()) / r.width),
                 Lerp(uv[1], uv[3], (p.y - r.yMin()) / r.height)};
        return v;
    };
    // Indices must start after the vertices already in the stream. The n outline points make n - 1
    // triangles around the centre.
    const int base = vh.currentVertCount();
    vh.AddVert(vert(centre));
    for (int i = 0; i < n; ++i) vh.AddVert(vert(points[i]));
    for (int i = 0; i + 1 < n; ++i) vh.AddTriangle(base, base + 1 + i, base + 2 + i);
}

}  // namespace lumora::engine::image_mesh
