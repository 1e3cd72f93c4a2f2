#pragma once

#include "widgets/ModifiedShadow.h"

namespace lumora {

// Eight shadow copies around the graphic, at the effect distance in every direction and
// diagonal: an outline that closes the corners a four-way one leaves open.
class Outline8 : public ModifiedShadow {
public:
    Outline8() = default;
    Outline8(const Outline8&) = default;
    const char* TypeName() const override { return "Outline8"; }

    void ModifyVertices(std::vector<engine::UIVertex>& verts) override;
};

}  // namespace lumora
