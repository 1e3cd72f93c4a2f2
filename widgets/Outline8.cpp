#include "widgets/Outline8.h"

namespace lumora {

void Outline8::ModifyVertices(std::vector<engine::UIVertex>& verts) {
    const int original = static_cast<int>(verts.size());
    verts.reserve(static_cast<size_t>(original) * 9);
    const engine::Color32 color(effectColor());
    const engine::Vector2 d = effectDistance();
    // Each copy step turns the current originals into shadows and appends them again, so the
    // next step copies from the appended range.
    int count = 0;
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0) continue;
            const int next = count + original;
            ApplyShadow(verts, color, count, next, d.x * static_cast<float>(i),
                        d.y * static_cast<float>(j));
            count = next;
        }
    }
}

}  // namespace lumora
