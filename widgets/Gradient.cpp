#include "widgets/Gradient.h"

#include <algorithm>

namespace lumora {

namespace {

// The blend truncated per channel, as 8-bit colours blend.
engine::Color32 Lerp32(engine::Color32 a, engine::Color32 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    auto ch = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(static_cast<float>(x) + static_cast<float>(y - x) * t);
    };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

}  // namespace

void Gradient::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(m_stream);
    if (m_stream.empty()) return;
    const bool vertical = _gradientType == GradientType::Vertical;
    auto coord = [vertical](const engine::UIVertex& v) {
        return vertical ? v.position.y : v.position.x;
    };
    float lo = coord(m_stream[0]), hi = lo;
    for (const auto& v : m_stream) {
        lo = std::min(lo, coord(v));
        hi = std::max(hi, coord(v));
    }
    const float span = hi - lo;
    for (auto& v : m_stream) {
        // A graphic flat along the axis has no ends to tell apart: it takes the middle blend.
        const float t = span > 0 ? (coord(v) - lo) / span : 0.5f;
        v.color = Lerp32(bottomColor, topColor, t);
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(m_stream);
}

}  // namespace lumora
