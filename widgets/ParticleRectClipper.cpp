/*
 * Hands this object's world rectangle to the materials of the particle systems beneath it. While
 * enabled it is in the clipping registry, and PerformClipping recomputes the rectangle there but
 * pushes it only when it differs from m_LastRect.
 */
#include "widgets/ParticleRectClipper.h"

#include "engine/assets/Material.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace lumora {

void ParticleRectClipper::OnEnable() {
    engine().clipping().Register(this);
    m_LastRect = WorldRect();
    // Pushed without a comparison, because OnDisable overwrites the materials' rectangle but
    // leaves m_LastRect as it was.
    Push(m_LastRect);
}

void ParticleRectClipper::OnDisable() {
    engine().clipping().Unregister(this);
    Push(engine::Rect{});
}

engine::Rect ParticleRectClipper::WorldRect() {
    if (!m_OwnRect) m_OwnRect = gameObject()->rectTransform();
    if (!m_OwnRect) return {};
    m_OwnRect->GetWorldCorners(m_worldCorners);
    const engine::Vector3& bl = m_worldCorners[0];
    const engine::Vector3& tr = m_worldCorners[2];
    // Opposite corners (10, 20) and (110, 70) give a rectangle at (10, 20) sized 100 by 50.
    return {bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
}

void ParticleRectClipper::PerformClipping() {
    engine::Rect r = WorldRect();
    if (r == m_LastRect) return;
    m_LastRect = r;
    Push(r);
}

void ParticleRectClipper::Push(const engine::Rect& r) {
    for (const auto& ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) {
        auto pr = ps->gameObject()->GetComponent<engine::ParticleSystemRenderer>();
        if (!pr) continue;
        pr->material()->SetVector("_ClipRect", {r.xMin(), r.yMin(), r.xMax(), r.yMax()});
    }
}

}  // namespace lumora
