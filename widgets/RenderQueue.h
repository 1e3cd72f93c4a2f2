#pragma once

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Puts every renderer below it at one sorting order, so effects draw above (or below) the UI.
class RenderQueue : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "RenderQueue"; }
    int renderQueue = 3000;
    bool runOnlyOnce = true;

    void Update() override;
};

}  // namespace lumora
