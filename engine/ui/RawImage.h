#pragma once

#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace lumora::engine {

// A texture drawn in the rectangle with a chosen part of it (uvRect).
class RawImage : public Graphic {
public:
    // Field copy for Instantiate.
    RawImage(const RawImage&) = default;
    RawImage() = default;
    const char* TypeName() const override { return "RawImage"; }

    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<Texture2D> t) {
        m_texture = std::move(t);
        SetAllDirty();
    }
    Rect uvRect() const { return m_uvRect; }
    void setUvRect(Rect r) {
        m_uvRect = r;
        SetVerticesDirty();
    }
    std::shared_ptr<Texture2D> mainTexture() const override { return m_texture; }
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace lumora::engine
