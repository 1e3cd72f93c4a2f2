#pragma once

#include "engine/ui/UIBehaviour.h"

namespace lumora::engine {

// Settings for a whole UI subtree at once: an alpha every graphic below is drawn with, whether
// the controls below take input, and whether the graphics below catch pointers at all. Groups
// nest by multiplying (alpha) and by all having to agree (interaction, raycasts); a group that
// ignores its parents starts the chain afresh. A disabled group counts as absent.
class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() = default;
    // Field copy for Instantiate.
    CanvasGroup(const CanvasGroup&) = default;
    const char* TypeName() const override { return "CanvasGroup"; }

    float alpha() const { return m_alpha; }
    // Clamped to 0..1; not a number leaves it unchanged.
    void setAlpha(float a);
    bool interactable() const { return m_interactable; }
    void setInteractable(bool on);
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool on);

    // What the groups on `go` and above it say for `go`.
    static float GroupAlpha(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);

    void OnEnable() override { RefreshControls(); }
    void OnDisable() override { RefreshControls(); }

private:
    // The controls below show their disabled look at once when the group's verdict changes.
    void RefreshControls();

    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace lumora::engine
