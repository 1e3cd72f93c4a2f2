/*
 * Builds an outline by laying shifted copies of the graphic's vertices on concentric rings. The
 * setters keep the counts in range and mark the graphic dirty; ModifyVertices then works out the
 * total and calls ApplyShadow once per sample.
 */
#include "widgets/CircleOutline.h"

#include <algorithm>
#include <cmath>

namespace lumora {

void CircleOutline::setCircleCount(int v) {
    // At least one ring, because ModifyVertices divides by this count.
    m_circleCount = std::max(v, 1);
    SetGraphicDirty();
}

void CircleOutline::setFirstSample(int v) {
    m_firstSample = std::max(v, 2);
    SetGraphicDirty();
}

void CircleOutline::setSampleIncrement(int v) {
    m_sampleIncrement = std::max(v, 1);
    SetGraphicDirty();
}

void CircleOutline::ModifyVertices(std::vector<engine::UIVertex>& verts) {
    const int c = m_circleCount, s0 = m_firstSample, inc = m_sampleIncrement;
    const int original = static_cast<int>(verts.size());
    // Sum of the samples over all rings: 2 rings starting at 4 and growing by 2 give (2 + 8) * 2 /
    // 2 = 10, that is 4 + 6.
    const int copies = ((c - 1) * inc + 2 * s0) * c / 2;
    verts.reserve(static_cast<size_t>(original) * static_cast<size_t>(copies + 1));
    const engine::Color32 color(effectColor());
    const float dx = effectDistance().x / static_cast<float>(c);
    const float dy = effectDistance().y / static_cast<float>(c);
    constexpr float kTwoPi = 6.2831855f;
    int count = 0;
    int samples = s0;
    for (int r = 1; r <= c; ++r) {
        const float rx = dx * static_cast<float>(r), ry = dy * static_cast<float>(r);
        const float step = kTwoPi / static_cast<float>(samples);
        float a = (r % 2) * step * 0.5f;
        for (int k = 0; k < samples; ++k) {
            // The range handed to ApplyShadow is one graphic long and moves on by that length each
            // time: for 4 vertices 0 to 4, then 4 to 8.
            const int next = count + original;
            ApplyShadow(verts, color, count, next, rx * std::cos(a), ry * std::sin(a));
            count = next;
            a += step;
        }
        samples += inc;
    }
}

}  // namespace lumora
