#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/ClipperRegistry.h"

namespace lumora::engine {
class RectTransform;
}

namespace lumora {

// Clips the particle systems below it to its own rectangle, checked in every UI clipping pass.
class ParticleRectClipper : public engine::MonoBehaviour, public engine::IClipper {
public:
    const char* TypeName() const override { return "ParticleRectClipper"; }
    engine::RectTransform* m_OwnRect = nullptr;
    engine::Vector3 m_worldCorners[4];
    engine::Rect m_LastRect;

    void OnEnable() override;
    void OnDisable() override;
    void PerformClipping() override;
    engine::Rect WorldRect();

private:
    void Push(const engine::Rect& r);
};

}  // namespace lumora
