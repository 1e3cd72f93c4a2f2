/*
 * Shifts a grid's children by v3wai whenever the component is enabled and slides them back to
 * their places one after another. The layout group stays off meanwhile, as it would fight the
 * tweens over the positions. The last child's tween calls Finished, which turns the layout back on
 * and disables this component, so enabling it again replays the entry.
 */
#include "widgets/GridEntryAnimation.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace lumora {

void GridEntryAnimation::OnEnable() {
    glg = gameObject()->GetComponent<engine::GridLayoutGroup>();
    engine::Transform* t = transform();
    if (t->childCount() == 0) {
        engine().console().LogError("GridEntryAnimation on '" + gameObject()->name() +
                                    "': no children to animate");
        return;
    }
    // A grid made this frame (a template just instantiated) has not been laid out yet: its
    // children would slide to where they stood before the layout and jump when it comes back.
    if (glg && glg->isActiveAndEnabled() && gameObject()->rectTransform())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(gameObject()->rectTransform());
    if (glg) glg->setEnabled(false);
    v3List.clear();
    tranList.clear();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        // Read before the shift below, as this is the place the child returns to.
        v3List.push_back(c->localPosition());
        tranList.push_back(c->gameObject()->shared());
        c->setLocalPosition(c->localPosition() + v3wai);
    }
    const size_t last = tranList.size() - 1;
    for (size_t i = 0; i < tranList.size(); ++i) {
        auto go = tranList[i].lock();
        auto tw = engine::Tweens::MoveLocal(*go->transform(), v3List[i], duration);
        // Staggers the starts: with delay 0.1 and delayDuration 0.05, the third child waits 0.1 +
        // 0.05 * 2 = 0.2.
        tw->SetSnapping(true).SetDelay(delay + delayDuration * static_cast<float>(i));
        if (i == last) {
            // The tween may outlive the component, so this is used only after the weak pointer
            // shows it alive.
            std::weak_ptr<engine::Object> self = shared_from_this();
            tw->OnComplete([this, self] {
                if (engine::IsAlive(self.lock().get())) Finished();
            });
        }
    }
}

void GridEntryAnimation::Finished() {
    if (glg) glg->setEnabled(true);
    setEnabled(false);
    v3List.clear();
    tranList.clear();
}

}  // namespace lumora
