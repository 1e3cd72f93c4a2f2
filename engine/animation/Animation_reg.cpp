/*
 * Describes the animation classes to the reflection registry, with the names, parameters and help
 * texts under which they can be reached. Most entries bind straight to the C++ members; small
 * lambdas adapt the calls whose signature differs, chiefly those that take a layer number, which
 * the animator does not use.
 */
#include "engine/animation/Animator.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

void RegisterAnimationClasses() {
    EnumRegistrar wrap{"WrapMode",
                       {{"Once", 0}, {"Loop", 1}, {"PingPong", 2}, {"ClampForever", 3}},
                       "What a clip does at its end"};

    ClassRegistrar<AnimationClip> clip{
        "AnimationClip", [](auto& c) {
            c.Base("Object").Doc("Keyframed curves and events, loaded from a bundle");
            c.Property("length", &AnimationClip::length).Doc("Length of one pass in seconds");
            c.Field("frameRate", &AnimationClip::frameRate).Doc("Keys per second it was made at");
            c.Field("wrapMode", &AnimationClip::wrapMode).Doc("What it does at its end");
            c.Property("isLooping", &AnimationClip::isLooping)
                .Doc("Whether it starts over (or turns back) at its end");
        }};

    ClassRegistrar<AnimatorController> controller{
        "AnimatorController", [](auto& c) {
            c.Base("Object").Doc("States with clips, parameters and transitions for an Animator");
        }};

    ClassRegistrar<Animator> animator{
        "Animator", [](auto& c) {
            c.Base("Behaviour").Doc("Plays an animator controller's states on its object");
            c.Constructor().Doc("A new animator, for AddComponent");
            c.Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
                       &Animator::setRuntimeAnimatorController)
                .Doc("The controller it runs; setting one starts over in its default state");
            // Bound as a plain field with no setter; Animator::Update reads it each frame. At 0
            // time stands still, but the current pose is still written every frame.
            c.Field("speed", &Animator::speed).Doc("How fast time runs for it (1: real time)");
            // An unknown name, or a parameter of another type, logs an error and changes nothing.
            // The getters below then return false or 0.
            c.Method("SetTrigger", &Animator::SetTrigger)
                .Doc("Sets a trigger; the transition that uses it clears it", {"name"});
            c.Method("ResetTrigger", &Animator::ResetTrigger)
                .Doc("Clears a trigger that no transition has used", {"name"});
            c.Method("SetBool", &Animator::SetBool).Doc("Sets a bool parameter", {"name", "value"});
            c.Method("GetBool", &Animator::GetBool).Doc("A bool parameter's value", {"name"});
            c.Method("SetFloat", &Animator::SetFloat)
                .Doc("Sets a float parameter", {"name", "value"});
            c.Method("GetFloat", &Animator::GetFloat).Doc("A float parameter's value", {"name"});
            c.Method("SetInteger", &Animator::SetInteger)
                .Doc("Sets an int parameter", {"name", "value"});
            c.Method("GetInteger", &Animator::GetInteger).Doc("An int parameter's value", {"name"});
            // Three overloads of one name, told apart by their arguments. The lambda lets a caller
            // leave out the start time.
            c.Method("Play", [](Animator& a, const std::string& s) {
                 a.Play(s);
             }).Doc("Jumps to the start of a state", {"stateName"});
            c.Method("Play", [](Animator& a, const std::string& s, int) {
                 a.Play(s);
             }).Doc("Jumps to the start of a state (one layer only)", {"stateName", "layer"});
            // The time is a fraction of the clip's length, so 0.5 on a 4 second clip starts 2
            // seconds in. It is not clamped to the range.
            c.Method("Play", [](Animator& a, const std::string& s, int, float t) {
                 a.Play(s, t);
             }).Doc("Jumps to a point (0..1) of a state", {"stateName", "layer", "normalizedTime"});
            c.Method("IsInTransition", [](Animator& a, int) {
                 return a.IsInTransition();
             }).Doc("Whether a cross-fade is running (one layer only)", {"layer"});
            // Just marks the bindings as stale; the search runs at the next Advance. The playing
            // state and the parameters are kept.
            c.Method("Rebind", &Animator::Rebind)
                .Doc("Finds the animated objects again after the hierarchy changed");
            // Bound to Advance, not to Animator::Update, so `speed` is not applied: Update(0.5)
            // moves 0.5 seconds even at speed 2, scaled by the state's own speed alone.
            c.Method("Update", &Animator::Advance)
                .Doc("Advances the animation by this many seconds now", {"deltaTime"});
            c.Property("currentStateName", &Animator::currentStateName)
                .Doc("The state playing (the source during a cross-fade)");
            // Not wrapped at the end of a pass: 5 seconds into a looping 2 second clip it reads
            // 2.5.
            c.Property("currentNormalizedTime", &Animator::currentNormalizedTime)
                .Doc("Passes of the current state's clip played so far");
        }};
}

}  // namespace lumora::engine
