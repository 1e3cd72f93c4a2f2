#pragma once

#include <string>

namespace lumora::engine {

// The easing curves of the tween library, each mapping 0..1 to 0..1 (back and elastic
// overshoot in between).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Count
};

float Evaluate(Ease e, float t);
const char* EaseName(Ease e);
// By name ("OutQuad", case as written); false if unknown.
bool ParseEase(const std::string& name, Ease& out);

}  // namespace lumora::engine
