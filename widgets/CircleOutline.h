#pragma once

#include "widgets/ModifiedShadow.h"

namespace lumora {

// Shadow copies on rings around the graphic: ring r of `m_circleCount` stands at r / count of
// the effect distance and takes `m_firstSample` + (r - 1) * `m_sampleIncrement` samples, every
// other ring turned by half a step so the samples interleave.
class CircleOutline : public ModifiedShadow {
public:
    CircleOutline() = default;
    CircleOutline(const CircleOutline&) = default;
    const char* TypeName() const override { return "CircleOutline"; }

    int circleCount() const { return m_circleCount; }
    void setCircleCount(int v);
    int firstSample() const { return m_firstSample; }
    void setFirstSample(int v);
    int sampleIncrement() const { return m_sampleIncrement; }
    void setSampleIncrement(int v);

    void ModifyVertices(std::vector<engine::UIVertex>& verts) override;

private:
    int m_circleCount = 2;
    int m_firstSample = 4;
    int m_sampleIncrement = 2;
};

}  // namespace lumora
