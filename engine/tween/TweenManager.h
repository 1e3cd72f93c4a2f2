#pragma once

#include <memory>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/tween/Tween.h"

namespace lumora::engine {

class Engine;
class Object;

// The running tweens of one engine, advanced once per frame in the frame's tween phase, on
// game time or (per tween) unscaled time. A tween made during a frame first moves in the next.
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
    Engine& m_engine;
    std::vector<std::shared_ptr<Tween>> m_tweens;
    FrameHookId m_hook = 0;
    bool m_updating = false;
};

}  // namespace lumora::engine
