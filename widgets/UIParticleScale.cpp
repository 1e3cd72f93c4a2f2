/*
 * Remembers the starting scale of each particle system under the object in Awake, then applies a
 * screen-dependent factor once in Start. Later changes of screen size are not followed.
 */
#include "widgets/UIParticleScale.h"

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora {

namespace {
constexpr float kDesignAspect = 0.5625f;  // 9:16
}

void UIParticleScale::Awake() {
    scaleDatas.clear();
    for (const auto& ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        scaleDatas.push_back({ps->gameObject()->shared(), ps->transform()->localScale()});
}

void UIParticleScale::Start() {
    float aspect = static_cast<float>(engine().screen().width()) /
                   static_cast<float>(std::max(1, engine().screen().height()));
    // On a 1080 by 2400 screen the aspect is 0.45, so each scale is multiplied by 0.45 / 0.5625 =
    // 0.8. Objects destroyed since Awake are skipped.
    for (const ScaleData& d : scaleDatas) {
        auto go = d.transform.lock();
        if (!engine::IsAlive(go)) continue;
        if (aspect < kDesignAspect)
            go->transform()->setLocalScale(d.beginScale * (aspect / kDesignAspect));
        else
            go->transform()->setLocalScale(d.beginScale);
    }
}

}  // namespace lumora
