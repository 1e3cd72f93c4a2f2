#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Spins the object about its vertical axis at 100 degrees a second.
class Rotate : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "Rotate"; }
    engine::Vector3 angle;

    void Start() override;
    void Update() override;
};

}  // namespace lumora
