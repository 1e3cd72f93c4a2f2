#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace lumora::engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
// What the transform's scale applies to: the whole hierarchy's, only this object's own, or
// only the emitter shape (particles keep their size).
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemShapeType { Point = 0, Cone = 1, Sphere = 2, Circle = 3 };

struct ParticleSystemBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;      // start size, in the simulation space's units
    float rotation = 0;  // degrees about the view axis
    Color32 color{255, 255, 255, 255};
};

// A particle emitter simulated on the frame clock: emission over time and bursts within a
// cycle of `duration`, start lifetime/speed/size/colour/rotation (each a fixed value or a range
// picked per particle), gravity, simulation space and scaling mode. A ParticleSystemRenderer on
// the same object draws it. Play, Stop and Pause act on the child systems too unless told not to.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);
    const char* TypeName() const override { return "ParticleSystem"; }

    // main
    float duration = 5;
    bool loop = true;
    float startDelay = 0;
    float startLifetime = 5, startLifetimeMax = -1;  // a max below the min: the fixed value
    float startSpeed = 5, startSpeedMax = -1;
    float startSize = 1, startSizeMax = -1;
    float startRotation = 0, startRotationMax = -1;  // degrees
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    float simulationSpeed = 1;
    bool playOnAwake = true;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;  // 0: a new seed each time it plays
    // emission
    bool emissionEnabled = true;
    float rateOverTime = 10;
    std::vector<ParticleSystemBurst> bursts;
    // shape (around the local +Z axis)
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float shapeAngle = 25;  // degrees
    float shapeRadius = 1;
    // over lifetime: colour and size move linearly from 1 to these multipliers
    Color endColor{1, 1, 1, 1};
    float endSize = 1;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void Play(bool withChildren = true);
    // Ends emission; the live particles run out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Advances the simulation by t seconds at once.
    void Simulate(float t);

    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    bool isStopped() const { return m_state == State::Stopped; }
    bool isEmitting() const { return m_state == State::Playing && m_emitting; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    float time() const { return m_time; }
    const std::vector<Particle>& particles() const { return m_particles; }

    // Where the simulation space sits in the world, with the scaling mode applied: maps
    // particle positions to world positions.
    Matrix4x4 SimulationToWorld() const;
    // How much a particle's size is scaled when drawn.
    float DrawScale() const;

private:
    enum class State : uint8_t { Stopped, Playing, Paused };
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    void Advance(float dt);
    void EmitOne(const Matrix4x4& emitter, float worldScale);
    float Range(float lo, float hi);
    float Random01();
    Matrix4x4 EmitterMatrix() const;

    std::vector<Particle> m_particles;
    State m_state = State::Stopped;
    bool m_emitting = false;
    float m_time = 0;
    float m_delayLeft = 0;
    float m_emitCarry = 0;
    std::vector<int> m_burstFired;  // cycles fired per burst in this loop
    uint32_t m_rng = 0x9E3779B9u;
};

}  // namespace lumora::engine
