#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace lumora::engine {

class TweenManager;
struct TweenSlot;

enum class LoopType { Restart, Yoyo };

// One animation over time: a delay, then `loops` runs of `duration` seconds. A tween with a
// target belongs to it: once the target is destroyed the tween dies without completing.
// Settings chain and apply before the tween first runs (the frame after it was made).
class Tween : public Object {
public:
    using Callback = std::function<void()>;
    ~Tween() override = default;
    const char* TypeName() const override { return "Tween"; }

    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    Tween& SetEase(Ease e);
    Tween& SetSnapping(bool snap);
    // Runs on unscaled time: a paused game (timeScale 0) still fades.
    Tween& SetUnscaled(bool unscaled);
    Tween& OnStart(Callback f);
    Tween& OnUpdate(Callback f);
    Tween& OnComplete(Callback f);

    // Stops it; with complete true it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool isActive() const { return !m_killed; }
    bool isPlaying() const { return !m_killed && !m_paused; }
    bool isComplete() const { return m_completed; }
    float duration() const { return m_duration; }
    float delay() const { return m_delay; }
    int loops() const { return m_loops; }
    LoopType loopType() const { return m_loopType; }
    Ease ease() const { return m_ease; }
    bool unscaled() const { return m_unscaled; }
    float elapsed() const;
    // Delay plus every loop; a tween that loops forever counts one loop.
    float totalDuration() const;
    const Object* target() const { return m_targetRaw; }
    bool targetGone() const;

    // The manager's (and a sequence's) side: advances by dt; false once finished or killed.
    bool Advance(float dt);
    // Puts the tween at `t` seconds from its start (delay included), firing callbacks once.
    // Returns false once past the end.
    virtual bool Seek(float t);

protected:
    Tween(float duration, std::shared_ptr<Object> target);
    // Reads the start value the first time the tween runs.
    virtual void Begin() {}
    // Sets the target to the eased position k (0 start, 1 end; may overshoot).
    virtual void Apply(float k) {}
    bool snapping() const { return m_snap; }
    // Takes the running state back from the manager's slot before anything reads or changes
    // it here; the manager lends it out again once the tween is plainly running.
    void Cool();
    // A tween whose value the manager can move itself hands over its setter and end values.
    virtual bool Lend(TweenSlot&) { return false; }
    virtual void TakeBack(TweenSlot&) {}

    float m_duration;
    bool m_killed = false;
    bool m_started = false;
    bool m_completed = false;

private:
    friend class TweenManager;
    float m_delay = 0;
    int m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::OutQuad;
    bool m_snap = false;
    bool m_unscaled = false;
    bool m_paused = false;
    bool m_inSequence = false;
    // Read every frame, so kept beside the other hot fields rather than in the callback.
    bool m_hasOnUpdate = false;
    float m_elapsed = 0;
    std::weak_ptr<Object> m_target;
    const Object* m_targetRaw = nullptr;
    Callback m_onStart, m_onUpdate, m_onComplete;
    // The manager driving it (null when none) and its place in the manager's slots.
    TweenManager* m_manager = nullptr;
    uint32_t m_slot = 0;

    friend class Sequence;
};

}  // namespace lumora::engine
