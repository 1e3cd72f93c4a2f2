// Particle systems and their renderer for templates and scripts.
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {

// The names given as strings are separate from the C++ identifiers, so renaming a member in the
// class leaves its registered name unchanged.
void RegisterParticlesClasses() {
    // These numbers repeat the enum's values by hand and nothing ties them together at compile
    // time, so a change in the header must be made here too.
    EnumRegistrar space{"ParticleSystemSimulationSpace", {{"Local", 0}, {"World", 1}}};
    EnumRegistrar scaling{"ParticleSystemScalingMode",
                          {{"Hierarchy", 0}, {"Local", 1}, {"Shape", 2}}};
    EnumRegistrar shape{"ParticleSystemShapeType",
                        {{"Point", 0}, {"Cone", 1}, {"Sphere", 2}, {"Circle", 3}}};

    using P = ParticleSystem;
    // Fields are bound by member pointer, so no method of ParticleSystem runs when one changes;
    // the simulation sees the new value when it next reads the field.
    ClassRegistrar<P> ps{
        "ParticleSystem", [](auto& c) {
            c.Base("Component").Doc("A particle emitter simulated every frame");
            c.Constructor();
            c.Field("duration", &P::duration).Doc("Seconds of one emission cycle");
            c.Field("loop", &P::loop).Doc("Whether the cycle starts again at its end");
            // Read only when Play begins a new cycle, so a change during play waits for the next
            // start, and loops do not repeat the delay.
            c.Field("startDelay", &P::startDelay).Doc("Seconds before the first emission");
            c.Field("startLifetime", &P::startLifetime)
                .Doc("Seconds a particle lives (or the least)");
            c.Field("startLifetimeMax", &P::startLifetimeMax)
                .Doc("The most seconds a particle lives; below startLifetime: fixed");
            c.Field("startSpeed", &P::startSpeed)
                .Doc("Speed a particle starts with (or the least)");
            c.Field("startSpeedMax", &P::startSpeedMax)
                .Doc("The highest start speed; below startSpeed: fixed");
            c.Field("startSize", &P::startSize).Doc("Size a particle starts with (or the least)");
            c.Field("startSizeMax", &P::startSizeMax)
                .Doc("The largest start size; below startSize: fixed");
            c.Field("startRotation", &P::startRotation)
                .Doc("Rotation a particle starts with, in degrees (or the least)");
            c.Field("startRotationMax", &P::startRotationMax)
                .Doc("The largest start rotation; below startRotation: fixed");
            c.Field("startColor", &P::startColor).Doc("Colour a particle starts with");
            // 1 adds 9.81 units per second of downward speed each second, 0.5 adds 4.905, and a
            // negative value makes particles rise.
            c.Field("gravityModifier", &P::gravityModifier)
                .Doc("Share of gravity that pulls particles");
            // Particles do not record their space, so switching while some are alive reinterprets
            // their stored positions.
            c.Field("simulationSpace", &P::simulationSpace)
                .Doc(
                    "Whether particles move with the object (Local) or stay where emitted (World)");
            c.Field("scalingMode", &P::scalingMode)
                .Doc("Which scale applies: the hierarchy's, the object's own, or the shape only");
            // Applied in Update only; at 0 or below Advance returns at once and the system stands
            // still.
            c.Field("simulationSpeed", &P::simulationSpeed).Doc("Multiplier of the frame time");
            c.Field("playOnAwake", &P::playOnAwake).Doc("Whether it plays when created");
            // Checked only on emission, so lowering it removes no live particles.
            c.Field("maxParticles", &P::maxParticles).Doc("The most particles alive at once");
            c.Field("randomSeed", &P::randomSeed).Doc("Seed of its random values; 0 picks one");
            // Turns off the rate and the bursts while the cycle time runs on; a direct Emit still
            // works.
            c.Field("emissionEnabled", &P::emissionEnabled).Doc("Whether it emits at all");
            c.Field("rateOverTime", &P::rateOverTime).Doc("Particles emitted per second");
            c.Field("shapeType", &P::shapeType).Doc("The emitter shape");
            // Measured from the axis to the rim, so 25 spans 50 degrees across. EmitOne limits it
            // to 0 to 89, since the tangent has no finite value at 90.
            c.Field("shapeAngle", &P::shapeAngle).Doc("The cone's opening angle in degrees");
            c.Field("shapeRadius", &P::shapeRadius).Doc("The shape's radius");
            c.Field("endColor", &P::endColor).Doc("Colour multiplier at the end of a life");
            c.Field("endSize", &P::endSize).Doc("Size multiplier at the end of a life");
            // Adds a single-cycle burst, for which the interval has no effect. A time beyond
            // duration never fires.
            c.Method("AddBurst", [](P& p, float time, int count) {
                 p.bursts.push_back({time, count, 1, 0.01f});
             }).Doc("Adds a burst of particles at a time of the cycle", {"time", "count"});
            c.Method("ClearBursts", [](P& p) { p.bursts.clear(); }).Doc("Removes every burst");
            // Lambdas are needed because a member pointer does not carry default arguments; the
            // two entries stand for the call with and without the argument.
            c.Method("Play", [](P& p) { p.Play(); }).Doc("Plays it and its child systems");
            c.Method("Play", [](P& p, bool children) {
                 p.Play(children);
             }).Doc("Plays it, with or without its child systems", {"withChildren"});
            // clear is left at false in both forms, so emptying the system at once takes a
            // separate Clear.
            c.Method("Stop", [](P& p) { p.Stop(); }).Doc("Ends emission; live particles run out");
            c.Method("Stop", [](P& p, bool children) {
                 p.Stop(children);
             }).Doc("Ends emission, with or without the child systems", {"withChildren"});
            c.Method("Pause", [](P& p) { p.Pause(); }).Doc("Freezes it and its child systems");
            // Includes the child systems and leaves emission running, so new particles can follow.
            c.Method("Clear", [](P& p) { p.Clear(); }).Doc("Removes every live particle");
            c.Method("Emit", &P::Emit).Doc("Emits particles at once", {"count"});
            c.Method("Simulate", &P::Simulate).Doc("Advances it by some seconds at once", {"t"});
            c.Property("isPlaying", &P::isPlaying)
                .Doc("Whether it plays (or its particles live on)");
            c.Property("isPaused", &P::isPaused).Doc("Whether it is paused");
            c.Property("isStopped", &P::isStopped).Doc("Whether it is stopped and empty");
            // Already true during the start delay, and false while paused.
            c.Property("isEmitting", &P::isEmitting).Doc("Whether it still emits");
            c.Property("particleCount", &P::particleCount).Doc("How many particles are alive");
            // Excludes the start delay, and rests at duration once a cycle without loop has ended.
            c.Property("time", &P::time).Doc("Seconds into the current cycle");
        }};

    // Adds no fields or methods of its own to those of the base.
    ClassRegistrar<ParticleSystemRenderer> psr{
        "ParticleSystemRenderer", [](auto& c) {
            c.Base("Renderer").Doc("Draws the particle system on its object with its material");
            c.Constructor();
        }};
}

}  // namespace lumora::engine
