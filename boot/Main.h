#pragma once

#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// The entry component of the first scene: fixes the debug switches, starts the facade (which
// attaches the managers to the object "GameManager") and counts launches.
class Main : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "Main"; }

    // Set in the scene; empty leaves the application on its first scene with nothing started.
    std::string ProjectName;

    void Start() override;
};

}  // namespace lumora
