/*
 * Looks up the particle system on the renderer's own object afresh at each call, caching nothing.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace lumora::engine {

ParticleSystem* ParticleSystemRenderer::system() const {
    GameObject* go = gameObject();
    return go ? go->GetComponent<ParticleSystem>().get() : nullptr;
}

}  // namespace lumora::engine
