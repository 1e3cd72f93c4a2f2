/*
 * Turns a rectangle and a colour into a vertex stream on demand. Setters mark the stream dirty,
 * and mesh() rebuilds it when that flag is set or MeshStale() asks for it, calling the virtual
 * OnPopulateMesh and then the enabled mesh modifiers in component order. Layout changes take a
 * separate path, through LayoutRebuilder.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace lumora::engine {

void Graphic::setColor(Color c) {
    if (c == m_color) return;
    m_color = c;
    SetVerticesDirty();
}

void Graphic::CrossFadeColor(Color target, float /*duration*/, bool /*ignoreTimeScale*/,
                             bool useAlpha) {
    // The tint is applied at once; fades are a rendering nicety nothing here depends on.
    Color t = target;
    // Keep the current tint alpha, so a colour transition does not undo an earlier CrossFadeAlpha.
    if (!useAlpha) t.a = m_tint.a;
    m_tint = t;
    SetVerticesDirty();
}

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) {
    m_tint.a = alpha;
    SetVerticesDirty();
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

Color32 Graphic::VertexColor() const {
    // Colour and tint multiply per channel: an alpha of 0.5 under a tint alpha of 0.5 gives 0.25.
    Color c{m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a};
    return Color32(c);
}

const VertexHelper& Graphic::mesh() {
    if (m_verticesDirty || MeshStale()) Rebuild();
    return m_mesh;
}

void Graphic::Rebuild() {
    m_mesh.Clear();
    // This check guards OnPopulateMesh, which dereferences rectTransform() without testing it.
    if (rectTransform()) OnPopulateMesh(m_mesh);
    if (GameObject* go = gameObject()) {
        for (const auto& c : go->components()) {
            if (auto* mod = dynamic_cast<IMeshModifier*>(c.get())) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                // A modifier that is not a Behaviour has no enabled state, so it runs regardless.
                if (!b || b->isActiveAndEnabled()) mod->ModifyMesh(m_mesh);
            }
        }
    }
    m_verticesDirty = false;
    ++m_rebuildCount;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform()->rect();
    Color32 c = VertexColor();
    UIVertex q[4];
    q[0].position = {r.xMin(), r.yMin(), 0};
    q[1].position = {r.xMin(), r.yMax(), 0};
    q[2].position = {r.xMax(), r.yMax(), 0};
    q[3].position = {r.xMax(), r.yMin(), 0};
    q[0].uv0 = {0, 0};
    q[1].uv0 = {0, 1};
    q[2].uv0 = {1, 1};
    q[3].uv0 = {1, 0};
    for (auto& v : q) v.color = c;
    vh.AddUIVertexQuad(q);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint,
                                                              eventCamera);
}

void Graphic::SetLayoutDirty() {
    m_layoutDirty = true;
    // An inactive object queues no layout; OnEnable marks everything dirty again and queues it
    // then.
    if (gameObject() && gameObject()->activeInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    SetLayoutDirty();
}

}  // namespace lumora::engine
