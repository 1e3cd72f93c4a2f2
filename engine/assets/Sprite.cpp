/*
 * Makes sprites from a texture and a pixel rect, and derives clamped borders and texture
 * coordinates from them. Create checks the rect before a sprite exists, so setBorder can rely on a
 * positive width and height.
 */
#include "engine/assets/Sprite.h"

#include "engine/assets/AssetLog.h"

namespace lumora::engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture,
                                       std::array<float, 4> rect, std::array<float, 2> pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        AssetLogError("Sprite.Create: no texture");
        return nullptr;
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Zero width and height select the whole texture; the given x and y are dropped too.
    if (rect[2] == 0 && rect[3] == 0) rect = {0, 0, w, h};
    // Written as a negated test so that NaN fails as well. In a 128 wide texture, x 96 with width
    // 64 ends at 160 and is refused.
    if (!(rect[0] >= 0 && rect[1] >= 0 && rect[2] > 0 && rect[3] > 0 && rect[0] + rect[2] <= w &&
          rect[1] + rect[3] <= h) ||
        !(pixelsPerUnit > 0)) {
        AssetLogError("Sprite.Create: rect (" + std::to_string(rect[0]) + ", " +
                      std::to_string(rect[1]) + ", " + std::to_string(rect[2]) + ", " +
                      std::to_string(rect[3]) + ") lies outside the " +
                      std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                      " texture '" + texture->name() + "'");
        return nullptr;
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->m_texture = std::move(texture);
    s->m_rect = rect;
    s->m_pivot = pivot;
    s->m_pixelsPerUnit = pixelsPerUnit;
    return s;
}

void Sprite::setBorder(std::array<float, 4> b) {
    // Negative values and NaN become 0.
    for (float& v : b) v = v > 0 ? v : 0;
    // Opposite borders share the rect: each keeps its share when together they do not fit.
    auto fit = [](float& lo, float& hi, float size) {
        if (lo + hi > size && lo + hi > 0) {
            // Left 60 and right 40 on a width of 50 give k = 0.5, so 30 and 20.
            const float k = size / (lo + hi);
            lo *= k;
            hi *= k;
        }
    };
    fit(b[0], b[2], m_rect[2]);
    fit(b[1], b[3], m_rect[3]);
    m_border = b;
}

std::array<float, 4> Sprite::uv() const {
    // ReleaseTexture leaves a sprite without a texture, and a zero size would divide by zero.
    if (!m_texture || m_texture->width() == 0 || m_texture->height() == 0) return {0, 0, 0, 0};
    const float w = static_cast<float>(m_texture->width()),
                h = static_cast<float>(m_texture->height());
    return {m_rect[0] / w, m_rect[1] / h, (m_rect[0] + m_rect[2]) / w, (m_rect[1] + m_rect[3]) / h};
}

}  // namespace lumora::engine
