#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace lumora::engine {

class Camera;
class Canvas;
class Material;
class Texture2D;

// Something the UI draws: fills a vertex stream from its rectangle, lets the mesh modifiers on
// its object rewrite it, and answers raycasts. The stream is rebuilt lazily, only when marked
// dirty and asked for (by the renderer, a raycast that needs it, or a test).
class Graphic : public UIBehaviour {
public:
    // Field copy for Instantiate.
    Graphic(const Graphic&) = default;
    const char* TypeName() const override { return "Graphic"; }

    Color color() const { return m_color; }
    void setColor(Color c);
    bool raycastTarget = true;
    std::shared_ptr<Material> material;

    // The tint a selectable's transition applies on top of `color`.
    Color tint() const { return m_tint; }
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    Canvas* canvas() const;
    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }

    void SetVerticesDirty() { m_verticesDirty = true; }
    // Also queues the layout that this graphic's size feeds.
    void SetLayoutDirty();
    void SetMaterialDirty() { m_materialDirty = true; }
    void SetAllDirty() {
        SetVerticesDirty();
        SetLayoutDirty();
        SetMaterialDirty();
    }
    bool verticesDirty() const { return m_verticesDirty; }

    // The current vertex stream, rebuilt first if dirty.
    const VertexHelper& mesh();
    void Rebuild();
    int rebuildCount() const { return m_rebuildCount; }

    // Whether a screen point (pixels) hits this graphic: active, raycastTarget on and inside
    // its rectangle, seen through `eventCamera` (null for an overlay canvas).
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    bool Raycast(Vector2 screenPoint) const { return Raycast(screenPoint, nullptr); }

    void OnEnable() override { SetAllDirty(); }
    void OnDisable() override { SetAllDirty(); }
    void OnRectTransformDimensionsChange() override;

protected:
    Graphic() = default;
    // Default fill: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Whether the stream was built from something that has changed since, though nothing
    // marked it dirty (a text's glyph atlas that grew).
    virtual bool MeshStale() const { return false; }
    Color32 VertexColor() const;

private:
    Color m_color{1, 1, 1, 1};
    Color m_tint{1, 1, 1, 1};
    VertexHelper m_mesh;
    bool m_verticesDirty = true;
    bool m_layoutDirty = true;
    bool m_materialDirty = true;
    int m_rebuildCount = 0;
};

}  // namespace lumora::engine
