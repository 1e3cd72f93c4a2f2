#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace lumora::engine {

// What the manager reads of one running tween each frame, kept in one dense array so a frame
// walks memory in order instead of visiting every tween object. A float tween in the middle of
// its runs lends its state here (`Hot`); anything else (waiting, starting, ending, paused, with
// an OnUpdate, or of another value type) stays `Cold` and is advanced through the tween object.
struct TweenSlot {
    enum class Mode : uint8_t { Cold, Hot, Ended };

    float elapsed = 0;
    float delay = 0;
    float duration = 0;
    float end = 0;  // last moment of the last run from the end of the delay (infinite: forever)
    float from = 0, to = 0;
    Mode mode = Mode::Cold;
    uint8_t ease = 0;  // an Ease, narrowed so that a slot fills one cache line
    bool yoyo = false;
    bool snap = false;
    bool unscaled = false;
    bool targeted = false;
    // The tween's own setter, moved here while hot and handed back when it cools.
    std::function<void(const float&)> set;
};
static_assert(sizeof(TweenSlot) <= 64);

}  // namespace lumora::engine
