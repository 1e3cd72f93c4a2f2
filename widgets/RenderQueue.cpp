/*
 * Stamps renderQueue on active child renderers that have a material, every frame or, with
 * runOnlyOnce, in one Update.
 */
#include "widgets/RenderQueue.h"

#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"

namespace lumora {

void RenderQueue::Update() {
    for (const auto& r : gameObject()->GetComponentsInChildren<engine::Renderer>())
        if (r->isActiveAndEnabled() && r->sharedMaterial()) r->sortingOrder = renderQueue;
    if (runOnlyOnce) setEnabled(false);
}

}  // namespace lumora
