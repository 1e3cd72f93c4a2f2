#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace lumora::engine {

class Sprite;

// A sprite drawn in the rectangle. Simple and filled (horizontal, vertical) are drawn as such;
// sliced and tiled images are drawn stretched like simple ones.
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
    int fillOrigin = 0;  // 0 starts from the left (bottom); 1 from the right (top)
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
