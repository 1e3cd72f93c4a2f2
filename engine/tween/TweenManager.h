#pragma once

#include <memory>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace lumora::engine {

class Engine;
class Object;

// The running tweens of one engine, advanced once per frame in the frame's tween phase, on
// game time or (per tween) unscaled time. A tween made during a frame first moves in the next.
// Tweens are advanced in the order they were added, so of two on one value the later wins.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts driving it; returns it for chaining.
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> t) {
        AddTween(t);
        return t;
    }
    void AddTween(const std::shared_ptr<Tween>& t);

    // Every running tween of the target; with complete true each jumps to its end first.
    // Returns how many were killed.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const Object* target) { return Kill(target, true); }
    int Pause(const Object* target);
    int Play(const Object* target);
    // Running tweens (of the target, or all with null).
    int Count(const Object* target = nullptr) const;

    // One step of every tween (the frame hook's work).
    void Update(float dt, float unscaledDt);

private:
    friend class Tween;
    // Hands the slot's running state back to the tween (see Tween::Cool).
    void Cool(Tween& t);
    float ElapsedOf(const Tween& t) const;
    // Lends a plainly running tween's state to its slot.
    void Warm(size_t i);
    void AdvanceCold(size_t i, float dt, float unscaledDt);
    void Compact();
    template <class F>
    int ForEachLive(const Object* target, F&& f);

    Engine& m_engine;
    // Parallel: a tween and its slot share an index.
    std::vector<std::shared_ptr<Tween>> m_tweens;
    std::vector<TweenSlot> m_slots;
    // Added while a frame runs: joined after it, so slots never move under a running setter.
    std::vector<std::shared_ptr<Tween>> m_pending;
    FrameHookId m_hook = 0;
    bool m_updating = false;
};

}  // namespace lumora::engine
