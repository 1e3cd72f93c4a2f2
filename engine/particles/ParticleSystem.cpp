/*
 * Simulates particles on the CPU. Play starts a cycle, Update passes scaled frame time to Advance,
 * and Advance ages and moves the live particles before it emits new ones through Emit and EmitOne.
 * Particles are stored in the simulation space, and SimulationToWorld and DrawScale supply what is
 * needed to place and size them in the world. The scaling mode is therefore split between emission
 * and those two methods, which must agree so that scale is applied once.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

namespace {
constexpr float kPi = 3.14159265f;
// Units per second squared; gravityModifier multiplies it.
constexpr float kGravity = 9.81f;
// Emission inside one long frame is capped, so a stall does not flood the system.
constexpr int kMaxEmitPerStep = 100000;

// Adding 0.5 rounds to nearest, so 0.5 becomes 128. The clamp comes first because converting an
// out-of-range float to an integer is undefined.
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

// Copies the settings only: particles, play state, cycle time and random state start at their
// defaults. A new setting has to be added to this list by hand.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      duration(o.duration),
      loop(o.loop),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startLifetimeMax(o.startLifetimeMax),
      startSpeed(o.startSpeed),
      startSpeedMax(o.startSpeedMax),
      startSize(o.startSize),
      startSizeMax(o.startSizeMax),
      startRotation(o.startRotation),
      startRotationMax(o.startRotationMax),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      simulationSpace(o.simulationSpace),
      scalingMode(o.scalingMode),
      simulationSpeed(o.simulationSpeed),
      playOnAwake(o.playOnAwake),
      maxParticles(o.maxParticles),
      randomSeed(o.randomSeed),
      emissionEnabled(o.emissionEnabled),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shapeType(o.shapeType),
      shapeAngle(o.shapeAngle),
      shapeRadius(o.shapeRadius),
      endColor(o.endColor),
      endSize(o.endSize) {}

// Children are left out, since each child system decides by its own playOnAwake.
void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // A disabled object's effect is gone when it comes back, as the engine's emitters behave.
    m_particles.clear();
}

// With children, this system is reached only through the list that GetComponentsInChildren
// returns, not by a separate call.
template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren || !gameObject()) {
        fn(*this);
        return;
    }
    for (const auto& ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

// A paused system just resumes, and one that is still emitting is left alone. Otherwise a new
// cycle begins, and particles still alive from the last one are kept.
void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.m_state == State::Paused) {
            p.m_state = State::Playing;
            return;
        }
        if (p.m_state == State::Playing && p.m_emitting) return;
        p.m_state = State::Playing;
        p.m_emitting = true;
        p.m_time = 0;
        p.m_emitCarry = 0;
        p.m_delayLeft = std::max(0.f, p.startDelay);
        p.m_burstFired.assign(p.bursts.size(), 0);
        uint32_t seed = p.randomSeed;
        // Mixing in the instance id separates systems whose generators hold the same state, and
        // the state left by the last run varies the next one.
        if (seed == 0) seed = static_cast<uint32_t>(p.GetInstanceID()) * 2654435761u ^ p.m_rng;
        // xorshift never leaves a state of 0, so 0 is replaced.
        p.m_rng = seed ? seed : 1;
    });
}

// While particles remain the state is not changed, so a playing system keeps updating them;
// Advance sets Stopped once the last is gone.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p.m_emitting = false;
        if (clear) p.m_particles.clear();
        if (p.m_particles.empty()) p.m_state = State::Stopped;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        if (p.m_state == State::Playing) p.m_state = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.m_particles.clear(); });
}

float ParticleSystem::Random01() {
    // xorshift32: cheap and the same sequence for the same seed.
    uint32_t x = m_rng;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_rng = x;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(x >> 8) * (1.f / 16777216.f);
}

// A max below the min returns lo without drawing, so switching between fixed and ranged values
// shifts the random sequence for a given seed.
float ParticleSystem::Range(float lo, float hi) {
    if (hi < lo) return lo;
    return lo + (hi - lo) * Random01();
}

Matrix4x4 ParticleSystem::EmitterMatrix() const {
    Transform* t = transform();
    switch (scalingMode) {
        case ParticleSystemScalingMode::Hierarchy:
            return t->localToWorldMatrix();
        case ParticleSystemScalingMode::Local:
            return Matrix4x4::TRS(t->position(), t->rotation(), t->localScale());
        case ParticleSystemScalingMode::Shape:
        default:
            return Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    }
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    if (simulationSpace == ParticleSystemSimulationSpace::World) return Matrix4x4::identity();
    Transform* t = transform();
    // EmitOne has already put the scale into the local positions in this mode; scaling here would
    // apply it twice.
    if (scalingMode == ParticleSystemScalingMode::Shape)
        return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
    return EmitterMatrix();
}

float ParticleSystem::DrawScale() const {
    // World-space particles carry their scale from the moment they were emitted.
    if (simulationSpace == ParticleSystemSimulationSpace::World ||
        scalingMode == ParticleSystemScalingMode::Shape)
        return 1;
    Vector3 s = scalingMode == ParticleSystemScalingMode::Hierarchy ? transform()->lossyScale()
                                                                    : transform()->localScale();
    // Only x is read, so non-uniform scale does not stretch particles, and a mirrored scale of -2
    // counts as 2.
    return std::fabs(s.x);
}

// At maxParticles the new particle is dropped before any random draw. The emitter matrix and
// worldScale are used only in world space.
void ParticleSystem::EmitOne(const Matrix4x4& emitter, float worldScale) {
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    Vector3 pos{0, 0, 0}, dir{0, 0, 1};
    switch (shapeType) {
        case ParticleSystemShapeType::Cone: {
            // The square root spreads particles evenly over the disc, because area grows with the
            // radius squared: a draw of 0.25 lands at half the radius.
            float a = Random01() * 2 * kPi, r = shapeRadius * std::sqrt(Random01());
            pos = {std::cos(a) * r, std::sin(a) * r, 0};
            float spread = std::tan(std::clamp(shapeAngle, 0.f, 89.f) * kPi / 180.f);
            // Tilt grows from none at the centre to the full angle at the rim. With no radius
            // there is no such ratio, so a random value takes its place.
            float k = shapeRadius > 0 ? r / shapeRadius : Random01();
            dir = Vector3{std::cos(a) * spread * k, std::sin(a) * spread * k, 1}.normalized();
            break;
        }
        case ParticleSystemShapeType::Sphere: {
            // A uniform z with a uniform angle covers the sphere evenly; s is the circle's radius
            // at that height, 0.8 for z = 0.6.
            float z = Random01() * 2 - 1, a = Random01() * 2 * kPi, s = std::sqrt(1 - z * z);
            dir = {s * std::cos(a), s * std::sin(a), z};
            // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands
            // at half the radius.
            pos = dir * (shapeRadius * std::cbrt(Random01()));
            break;
        }
        case ParticleSystemShapeType::Circle: {
            float a = Random01() * 2 * kPi;
            dir = {std::cos(a), std::sin(a), 0};
            pos = dir * (shapeRadius * std::sqrt(Random01()));
            break;
        }
        case ParticleSystemShapeType::Point:
        default:
            break;
    }
    Particle p;
    float speed = Range(startSpeed, startSpeedMax);
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = emitter.MultiplyPoint3x4(pos);
        // Normalizing removes the matrix's scale from the direction, so scale reaches the speed
        // once, through worldScale.
        p.velocity = emitter.MultiplyVector(dir).normalized() * (speed * worldScale);
        p.size = Range(startSize, startSizeMax) * worldScale;
    } else {
        if (scalingMode == ParticleSystemScalingMode::Shape)
            pos = Vector3::Scale(pos, transform()->lossyScale());
        p.position = pos;
        p.velocity = dir * speed;
        p.size = Range(startSize, startSizeMax);
    }
    p.lifetime = std::max(1e-4f, Range(startLifetime, startLifetimeMax));
    p.rotation = Range(startRotation, startRotationMax);
    p.color = startColor;
    m_particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    if (!transform() || count <= 0) return;
    Matrix4x4 emitter = EmitterMatrix();
    float worldScale = 1;
    if (scalingMode != ParticleSystemScalingMode::Shape) {
        Vector3 s = scalingMode == ParticleSystemScalingMode::Hierarchy ? transform()->lossyScale()
                                                                        : transform()->localScale();
        worldScale = std::fabs(s.x);
    }
    count = std::min(count, kMaxEmitPerStep);
    for (int i = 0; i < count; ++i) EmitOne(emitter, worldScale);
    // Without this Update would skip the new particles. m_emitting is untouched, so a stopped
    // system runs only until they die.
    if (m_state == State::Stopped) m_state = State::Playing;
}

void ParticleSystem::Update() {
    if (m_state != State::Playing) return;
    Advance(engine().time().deltaTime() * simulationSpeed);
}

// Works on this system alone, ignores simulationSpeed and also moves a paused system.
void ParticleSystem::Simulate(float t) {
    if (m_state == State::Stopped && m_particles.empty()) Play(false);
    // Long spans in steps, so bursts and lifetimes fall where they would have.
    const float step = 1.f / 30.f;
    while (t > 0) {
        float dt = std::min(step, t);
        Advance(dt);
        t -= dt;
    }
}

void ParticleSystem::Advance(float dt) {
    if (dt <= 0 || !transform()) return;
    // Age, move, and drop the dead (swapping the last in keeps the buffer dense).
    Vector3 g{0, -kGravity * gravityModifier * dt, 0};
    // Gravity points down in the world, but local-space velocities are stored in the emitter's
    // frame.
    if (simulationSpace == ParticleSystemSimulationSpace::Local && gravityModifier != 0)
        g = transform()->InverseTransformDirection(g);
    const bool fade = endColor != Color{1, 1, 1, 1};
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i is not advanced, because the particle moved into this slot has not been processed
            // yet. Particle order is not kept.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity += g;
        p.position += p.velocity * dt;
        if (fade) {
            // Below 1, as expired particles are already gone. Colours are recomputed from
            // startColor, so rounding does not build up: 0.8 with an end multiplier of 0.5 is 0.6
            // at half life, stored as 153.
            float k = p.age / p.lifetime;
            p.color = Color32(Channel(startColor.r * (1 + (endColor.r - 1) * k)),
                              Channel(startColor.g * (1 + (endColor.g - 1) * k)),
                              Channel(startColor.b * (1 + (endColor.b - 1) * k)),
                              Channel(startColor.a * (1 + (endColor.a - 1) * k)));
        }
        ++i;
    }
    if (m_emitting) {
        float t = dt;
        // The delay uses up part of the step: 0.02 left in a step of 0.05 leaves 0.03 for
        // emission.
        if (m_delayLeft > 0) {
            float d = std::min(m_delayLeft, t);
            m_delayLeft -= d;
            t -= d;
        }
        if (t > 0) {
            float to = m_time + t;
            int n = 0;
            if (emissionEnabled) {
                // The carry keeps fractions between steps: a rate of 10 over 0.25 s gives 2.5, so
                // 2 are emitted and 0.5 waits.
                m_emitCarry += rateOverTime * t;
                n = static_cast<int>(std::min<float>(std::floor(m_emitCarry), kMaxEmitPerStep));
                m_emitCarry -= static_cast<float>(n);
                if (m_burstFired.size() != bursts.size()) m_burstFired.assign(bursts.size(), 0);
                for (size_t b = 0; b < bursts.size(); ++b) {
                    const ParticleSystemBurst& bu = bursts[b];
                    while (m_burstFired[b] < std::max(1, bu.cycles)) {
                        // A burst at 1 with 3 cycles and an interval of 0.5 is due at 1, 1.5 and
                        // 2. The fired count, not the time window, prevents repeats.
                        float at = bu.time + m_burstFired[b] * std::max(0.0001f, bu.repeatInterval);
                        if (at >= to || at > duration) break;
                        n += bu.count;
                        ++m_burstFired[b];
                    }
                }
            }
            if (n > 0) Emit(n);
            m_time = to;
            if (m_time >= duration) {
                if (loop) {
                    // Keeps the overshoot, so with a duration of 5 a time of 5.02 wraps to 0.02.
                    // The floor avoids fmod by zero, which is NaN.
                    m_time = std::fmod(m_time, std::max(duration, 0.0001f));
                    m_burstFired.assign(bursts.size(), 0);
                } else {
                    m_time = duration;
                    m_emitting = false;
                }
            }
        }
    }
    if (!m_emitting && m_particles.empty()) m_state = State::Stopped;
}

}  // namespace lumora::engine
