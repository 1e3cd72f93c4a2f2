#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Shrinks the particle systems below it on screens narrower than 9:16, so effects made for
// that shape still fit.
class UIParticleScale : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "UIParticleScale"; }
    struct ScaleData {
        std::weak_ptr<engine::GameObject> transform;
        engine::Vector3 beginScale{1, 1, 1};
    };
    std::vector<ScaleData> scaleDatas;

    void Awake() override;
    void Start() override;
};

}  // namespace lumora
