/*
 * Holds the object's animator disabled for a random wait and then lets a coroutine enable it.
 */
#include "widgets/RandomAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

namespace lumora {

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// The weak pointer keeps the wait from prolonging the animator's life; if it is gone by then,
// nothing happens.
engine::Routine EnableLater(std::weak_ptr<engine::Animator> ani, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (auto a = ani.lock(); engine::IsAlive(a)) a->setEnabled(true);
}
}  // namespace

int RandomAnimation::PickWait(int min, int max, std::mt19937& rng) {
    if (max <= min) return min;
    // The distribution includes both of its ends, hence max - 1: the defaults 1 and 5 give 1, 2, 3
    // or 4.
    return std::uniform_int_distribution<int>(min, max - 1)(rng);
}

void RandomAnimation::Start() {
    ani = gameObject()->GetComponent<engine::Animator>();
    if (!ani) {
        engine().console().LogWarning("RandomAnimation on '" + gameObject()->name() +
                                      "': no Animator on the object");
        return;
    }
    ani->setEnabled(false);
    waitSeconds = PickWait(fMin, fMax, Rng());
    StartCoroutine(EnableLater(ani, static_cast<float>(waitSeconds)));
}

}  // namespace lumora
