/*
 * Combines the CanvasGroup settings found from an object up through its parents into one alpha or
 * one yes/no answer. The answers are computed on each query and not cached; only changes that
 * affect interaction are pushed down, through RefreshControls.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Selectable.h"

namespace lumora::engine {

namespace {
// Calls fn for each live group from `go` upwards, stopping after one that ignores its parents
// or when fn returns false.
template <class Fn>
void WalkGroups(const GameObject* go, Fn&& fn) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            // The group that ignores its parents is itself counted before the walk ends.
            if (!fn(*g) || g->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

void CanvasGroup::setAlpha(float a) {
    // std::clamp would let a NaN through, and it would then spoil every product in GroupAlpha.
    if (std::isnan(a)) return;
    m_alpha = std::clamp(a, 0.f, 1.f);
}

void CanvasGroup::setInteractable(bool on) {
    if (on == m_interactable) return;
    m_interactable = on;
    RefreshControls();
}

void CanvasGroup::setIgnoreParentGroups(bool on) {
    if (on == m_ignoreParentGroups) return;
    m_ignoreParentGroups = on;
    RefreshControls();
}

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1;
    WalkGroups(go, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    bool ok = true;
    // The assignment's value is also the return value, so the walk stops at the first group that
    // refuses.
    WalkGroups(go, [&](const CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    bool ok = true;
    WalkGroups(go, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

void CanvasGroup::RefreshControls() {
    GameObject* go = gameObject();
    if (!go) return;
    for (const auto& s : go->GetComponentsInChildren<Selectable>(true)) s->RefreshState();
}

}  // namespace lumora::engine
