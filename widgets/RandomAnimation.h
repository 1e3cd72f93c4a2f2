#pragma once

#include <memory>
#include <random>

#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class Animator;
}

namespace lumora {

// Starts the object's animator after a random whole number of seconds, so a row of identical
// objects does not move in step.
class RandomAnimation : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "RandomAnimation"; }
    std::shared_ptr<engine::Animator> ani;
    int fMin = 1;
    int fMax = 5;
    // The wait chosen at start.
    int waitSeconds = 0;

    void Start() override;
    // A whole number from min up to but excluding max (min when the range is empty).
    static int PickWait(int min, int max, std::mt19937& rng);
};

}  // namespace lumora
