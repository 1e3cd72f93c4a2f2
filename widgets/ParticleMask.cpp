/*
 * Clips a particle effect by handing its material the mask's world rectangle. Awake finds the
 * renderer on the object and the mask and scroll view above it, then listens for scrolling, and
 * each scroll event runs Clip again. OnDestroy has to remove that listener, because its lambda
 * holds a raw pointer to this component.
 */
#include "widgets/ParticleMask.h"

#include "engine/assets/Material.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace lumora {

void ParticleMask::Awake() {
    auto renderer = gameObject()->GetComponent<engine::ParticleSystemRenderer>();
    if (renderer) mt = renderer->material();
    mask = gameObject()->GetComponentInParent<engine::RectMask2D>();
    auto scroll = gameObject()->GetComponentInParent<engine::ScrollRect>();
    if (!renderer || !mask || !scroll) {
        engine().console().LogError("ParticleMask on '" + gameObject()->name() + "': " +
                                    (!renderer ? "no particle renderer on it"
                                     : !mask   ? "no RectMask2D above it"
                                               : "no ScrollRect above it"));
        return;
    }
    m_scroll = scroll;
    m_listener = scroll->onValueChanged().AddListener([this](engine::Vector2) { Clip(); });
    // Sets the first rectangle without waiting for a scroll event.
    Clip();
}

void ParticleMask::OnDestroy() {
    if (auto s = m_scroll.lock(); s && m_listener) s->onValueChanged().RemoveListener(m_listener);
    m_listener = 0;
}

void ParticleMask::Clip() {
    if (!mt || !engine::IsAlive(mask) || !mask->rectTransform()) return;
    engine::Vector3 c[4];
    mask->rectTransform()->GetWorldCorners(c);
    // Corners 0 and 2 are opposite, bottom-left and top-right, giving the minimum and then the
    // maximum.
    mt->SetVector("_ClipRect", {c[0].x, c[0].y, c[2].x, c[2].y});
    mt->SetFloat("_UseClipRect", 1);
}

}  // namespace lumora
