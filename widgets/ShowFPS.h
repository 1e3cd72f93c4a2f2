#pragma once

#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Measures the frame rate over intervals of real time and reads the package version; it draws
// nothing, the scripts read the numbers.
class ShowFPS : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "ShowFPS"; }
    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0;
    int i_Frames = 0;
    float f_Fps = 0;
    bool show = false;
    std::string f_Ver = "PackVer: 0";

    void Start() override;
    void Update() override;
};

}  // namespace lumora
