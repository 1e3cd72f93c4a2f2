/*
 * Builds the geometry for a sprite according to the image type and reports the sprite's size to
 * the layout. Sizes, borders and texture are read through overrideSprite(), which falls back to
 * the plain sprite. OnPopulateMesh hands sliced, tiled and radial shapes to image_mesh and returns
 * early; simple images and linear fills trim one rectangle with its texture coordinates and end in
 * a single quad.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageMesh.h"

namespace lumora::engine {

void Image::setSprite(std::shared_ptr<Sprite> s) {
    m_sprite = std::move(s);
    SetAllDirty();
}

void Image::setOverrideSprite(std::shared_ptr<Sprite> s) {
    m_override = std::move(s);
    SetAllDirty();
}

void Image::setFillAmount(float v) {
    // The linear fills scale the rectangle by this amount directly, so a value above 1 would draw
    // outside it.
    m_fillAmount = std::clamp(v, 0.f, 1.f);
    SetVerticesDirty();
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
    const auto& s = overrideSprite();
    return s ? s->texture() : nullptr;
}

float Image::PixelsPerUnit() const {
    const auto& s = overrideSprite();
    float spritePpu = s ? s->pixelsPerUnit() : 100.f;
    Canvas* c = canvas();
    float refPpu = c ? c->referencePixelsPerUnit : 100.f;
    // Sprite pixels per UI unit: a sprite at 200 on a canvas at 100 gives 2, so 64 pixels take 32
    // units. A reference of zero or less falls back to 1 instead of dividing by it.
    return refPpu > 0 ? spritePpu / refPpu : 1.f;
}

float Image::preferredWidth() {
    const auto& s = overrideSprite();
    return s ? s->rectValues()[2] / PixelsPerUnit() : 0.f;
}

float Image::preferredHeight() {
    const auto& s = overrideSprite();
    return s ? s->rectValues()[3] / PixelsPerUnit() : 0.f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !overrideSprite()) return;
    // Bring the anchors together first, so that the size delta alone sets the size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({preferredWidth(), preferredHeight()});
    SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    using namespace image_mesh;
    Rect r = rectTransform()->rect();
    UV uv{0, 0, 1, 1};
    const auto& s = overrideSprite();
    if (s) uv = s->uv();
    const Color32 c = VertexColor();
    // The texture is required because border coordinates are pixels divided by its size; without
    // one the image falls through to a plain quad.
    if (s && s->texture() && (m_type == Type::Sliced || m_type == Type::Tiled)) {
        const float ppu = PixelsPerUnit();
        const Vector4 px = s->border();
        const float tw = static_cast<float>(s->texture()->width());
        const float th = static_cast<float>(s->texture()->height());
        const Vector4 border = px / ppu;
        // Density plays no part here: 16 border pixels on a 64 pixel texture are 0.25, while at a
        // ppu of 2 they cover 8 units.
        const Vector4 uvBorder{px.x / tw, px.y / th, px.z / tw, px.w / th};
        if (m_type == Type::Sliced) {
            // A sprite without a border has nothing to slice and goes on to the plain quad, where
            // preserveAspect applies.
            if (s->hasBorder()) {
                Sliced(vh, r, border, uv, uvBorder, c, fillCenter);
                return;
            }
        } else {
            Tiled(vh, r, {s->rectValues()[2] / ppu, s->rectValues()[3] / ppu}, border, uv, uvBorder,
                  c, fillCenter);
            return;
        }
    }
    if (s && m_preserveAspect && s->rectValues()[3] > 0 && r.height > 0) {
        const float spriteRatio = s->rectValues()[2] / s->rectValues()[3];
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = rectTransform()->pivot();
        // Shrink the longer side and let the pivot share out the spare room. A 2:1 sprite in a 100
        // by 100 rectangle gets height 50, raised by 25 for a pivot of 0.5.
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    if (m_type == Type::Filled) {
        if (m_fillAmount <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            const float w = r.width * m_fillAmount, du = (uv[2] - uv[0]) * m_fillAmount;
            // Trim the texture on the same side as the rectangle, so the picture is uncovered
            // rather than squeezed. At 0.25 of a width of 100, origin 1 starts at 75 and shows the
            // last quarter.
            if (fillOrigin == 1) {
                r.x += r.width - w;
                uv[0] = uv[2] - du;
            } else {
                uv[2] = uv[0] + du;
            }
            r.width = w;
        } else if (fillMethod == FillMethod::Vertical) {
            const float h = r.height * m_fillAmount, dv = (uv[3] - uv[1]) * m_fillAmount;
            if (fillOrigin == 1) {
                r.y += r.height - h;
                uv[1] = uv[3] - dv;
            } else {
                uv[3] = uv[1] + dv;
            }
            r.height = h;
        } else {
            const int quarters = fillMethod == FillMethod::Radial90    ? 1
                                 : fillMethod == FillMethod::Radial180 ? 2
                                                                       : 4;
            Radial(vh, r, uv, c, quarters, fillOrigin, fillClockwise, m_fillAmount);
            return;
        }
    }
    AddQuad(vh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv, c);
}

}  // namespace lumora::engine
