#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/Canvas.h"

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
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({preferredWidth(), preferredHeight()});
    SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (const auto& s = overrideSprite()) {
        auto uv = s->uv();
        u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
        if (m_preserveAspect && s->rectValues()[3] > 0 && r.height > 0) {
            float spriteRatio = s->rectValues()[2] / s->rectValues()[3];
            float rectRatio = r.width / r.height;
            Vector2 pivot = rectTransform()->pivot();
            if (spriteRatio > rectRatio) {
                float h = r.width / spriteRatio;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            } else {
                float w = r.height * spriteRatio;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            }
        }
    }
    if (m_type == Type::Filled) {
        if (m_fillAmount <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * m_fillAmount, du = (u1 - u0) * m_fillAmount;
            if (fillOrigin == 1) {
                r.x += r.width - w;
                u0 = u1 - du;
            } else {
                u1 = u0 + du;
            }
            r.width = w;
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.height * m_fillAmount, dv = (v1 - v0) * m_fillAmount;
            if (fillOrigin == 1) {
                r.y += r.height - h;
                v0 = v1 - dv;
            } else {
                v1 = v0 + dv;
            }
            r.height = h;
        }
    }
    Color32 c = VertexColor();
    UIVertex q[4];
    q[0].position = {r.xMin(), r.yMin(), 0};
    q[1].position = {r.xMin(), r.yMax(), 0};
    q[2].position = {r.xMax(), r.yMax(), 0};
    q[3].position = {r.xMax(), r.yMin(), 0};
    q[0].uv0 = {u0, v0};
    q[1].uv0 = {u0, v1};
    q[2].uv0 = {u1, v1};
    q[3].uv0 = {u1, v0};
    for (auto& v : q) v.color = c;
    vh.AddUIVertexQuad(q);
}

}  // namespace lumora::engine
