#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Behaviour.h"

namespace lumora::engine {

class AnimationTarget;

// Runs an AnimatorController on its object: the current state's clip is sampled every frame
// (blended with the next state's during a cross-fade), its events call methods by name on the
// object's components, and transitions follow the parameters and exit times.
class Animator : public Behaviour {
public:
    Animator();
    Animator(const Animator& o);  // the controller, speed and parameter values; not the playback
    ~Animator() override;
    const char* TypeName() const override { return "Animator"; }

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const {
        return m_controller;
    }
    // Starts over in the controller's default state with its parameters' defaults.
    void setRuntimeAnimatorController(std::shared_ptr<AnimatorController> c);

    float speed = 1;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;

    // Jumps to a state, at a point of its clip (0..1 of one pass); ends any cross-fade.
    void Play(const std::string& state, float normalizedTime = 0);
    bool IsInTransition() const { return m_next.state >= 0; }
    // The state playing (the source during a cross-fade), "" before the first frame.
    std::string currentStateName() const;
    // Passes of the current state's clip played so far (1.5: half-way through the second).
    float currentNormalizedTime() const;
    // Looks the curves' objects and properties up again (after the hierarchy changed).
    void Rebind();

    // One step of dt seconds of animation time (Update calls it with the frame's time × speed).
    void Advance(float dt);

    void Update() override;
    void OnDestroy() override;

private:
    struct Playback {
        int state = -1;
        float time = 0;       // seconds into the state's clip, not wrapped
        bool fresh = false;   // nothing played yet: an event at the very start fires
        float passStart = 0;  // where the pass `time` is in began (looping clips)
    };
    struct Param {
        float f = 0;
        int32_t i = 0;
        bool b = false;
    };
    struct BoundCurve {
        const AnimationCurve* curve;
        AnimationTarget* target;  // owned by m_targets
        uint32_t segment;         // where the curve's key search starts next time
        uint8_t channel;
    };

    Param* FindParam(const std::string& name, AnimatorParameterType type, const char* op);
    const Param* FindParam(const std::string& name, AnimatorParameterType type,
                           const char* op) const;
    void Reset();
    void Bind();
    float Length(const Playback& p) const;
    float StateSpeed(const Playback& p) const;
    float Normalized(const Playback& p, float time) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitReached(const AnimatorTransition& t, float prevTime) const;
    void CheckTransitions(float prevTime);
    void BeginTransition(const AnimatorTransition& t);
    void Sample(Playback& p, float weight);
    bool HasEvents(const Playback& p) const;
    void FireEvents(const Playback& p, float prev, float cur);
    void Deliver(const AnimationClip& clip, const AnimationEvent& e);
    void Warn(const std::string& text) const;

    std::shared_ptr<AnimatorController> m_controller;
    std::vector<Param> m_params;
    Playback m_cur, m_next;
    float m_fade = 0, m_fadeDuration = 0;
    bool m_bound = false;
    uint32_t m_generation = 0;  // bumped by Play and a new controller: events after it stop
    std::vector<std::unique_ptr<AnimationTarget>> m_targets;
    struct BoundState {
        const AnimationClip* clip = nullptr;  // held by the controller
        bool events = false;
        std::vector<BoundCurve> curves;
    };
    std::vector<BoundState> m_states;   // by state index, made by Bind
    std::vector<std::string> m_warned;  // missing methods, told once each
};

}  // namespace lumora::engine
