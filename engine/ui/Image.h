#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace lumora::engine {

class Sprite;

// A sprite drawn in the rectangle: whole (simple), in nine parts around its border (sliced),
// repeated at its size (tiled), or partly, as a bar or a sweep (filled).
class Image : public Graphic, public ILayoutElement {
public:
    // Field copy for Instantiate.
    Image(const Image&) = default;
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Image() = default;
    const char* TypeName() const override { return "Image"; }

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& overrideSprite() const {
        return m_override ? m_override : m_sprite;
    }
    void setOverrideSprite(std::shared_ptr<Sprite> s);

    Type type() const { return m_type; }
    void setType(Type t) {
        m_type = t;
        SetVerticesDirty();
    }
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool on) {
        m_preserveAspect = on;
        SetVerticesDirty();
    }
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float v);
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where a fill starts. Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; Radial90:
    // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right corner; Radial180: 0 bottom,
    // 1 left, 2 top, 3 right edge; Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;

    std::shared_ptr<Texture2D> mainTexture() const override;
    // Sizes the rectangle to the sprite's pixels at the canvas's reference density.
    void SetNativeSize();
    // As a layout element: the sprite's size in UI units, no minimum, no flexible share.
    float preferredWidth() override;
    float preferredHeight() override;
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() override { return 0; }
    float flexibleWidth() override { return -1; }
    float minHeight() override { return 0; }
    float flexibleHeight() override { return -1; }
    int layoutPriority() override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    float PixelsPerUnit() const;
    std::shared_ptr<Sprite> m_sprite, m_override;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    float m_fillAmount = 1;
};

}  // namespace lumora::engine
