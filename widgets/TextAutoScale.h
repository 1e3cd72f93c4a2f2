#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Shrinks the object as the text on it grows past maxLength characters.
class TextAutoScale : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "TextAutoScale"; }
    float unitScale = 0;
    int maxLength = 0;
    engine::Vector3 initScale{1, 1, 1};
    std::string str;

    void Start() override;
    void Update() override;
};

}  // namespace lumora
