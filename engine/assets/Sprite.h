#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace lumora::engine {

// A rectangle of a texture with a pivot. Many sprites share one texture: an atlas is a bundle
// of sprites cut from one PNG.
class Sprite : public Object {
public:
    // rect in texture pixels from the lower left corner; pivot from 0 to 1 within the rect.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                          std::array<float, 4> rect,
                                          std::array<float, 2> pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f);
    static constexpr const char* kAssetType = "Sprite";
    const char* TypeName() const override { return kAssetType; }

    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    // x, y, width, height in pixels.
    const std::array<float, 4>& rectValues() const { return m_rect; }
    // Pivot as a fraction of the rect (0.5, 0.5 = centre).
    const std::array<float, 2>& pivotNormalized() const { return m_pivot; }
    Rect rect() const { return Rect(m_rect[0], m_rect[1], m_rect[2], m_rect[3]); }
    // Where the sprite lies in its texture (no trimming here, so the same as rect).
    Rect textureRect() const { return rect(); }
    // Pivot in pixels from the rect's lower left corner, as the engine reports it.
    Vector2 pivot() const { return Vector2(m_pivot[0] * m_rect[2], m_pivot[1] * m_rect[3]); }
    // Pivot in pixels from the rect's lower left corner, as the engine reports it.
    std::array<float, 2> pivotPixels() const {
        return {m_pivot[0] * m_rect[2], m_pivot[1] * m_rect[3]};
    }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    // Pixels at each edge that a sliced image keeps at their size: left, bottom, right, top.
    // Clamped so opposite borders never overlap.
    Vector4 border() const { return {m_border[0], m_border[1], m_border[2], m_border[3]}; }
    void setBorder(std::array<float, 4> b);
    bool hasBorder() const { return m_border != std::array<float, 4>{0, 0, 0, 0}; }
    // A packed sprite's trim: the rect's place in the untrimmed image and that image's size
    // (x, y, width, height); all zeros when the sprite was not trimmed.
    const std::array<float, 4>& trim() const { return m_trim; }
    void setTrim(std::array<float, 4> t) { m_trim = t; }
    // Texture coordinates of the rect: u0, v0, u1, v1.
    std::array<float, 4> uv() const;

    // Drops the texture reference (the atlas manager's release of a sprite).
    void ReleaseTexture() { m_texture.reset(); }

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> m_texture;
    std::array<float, 4> m_rect{};
    std::array<float, 2> m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100.f;
    std::array<float, 4> m_border{0, 0, 0, 0};
    std::array<float, 4> m_trim{0, 0, 0, 0};
};

}  // namespace lumora::engine
