/*
 * Runs a particle system inside a real engine, steps time by hand and checks how many particles
 * live, how old they are and where they sit. The fixture owns the engine and one object; Add()
 * puts a quiet, seeded system on it, and the test then sets only the values it is about.
 * Simulation results show only after the engine steps, while Emit, Stop with clearing and
 * DrawScale are checked directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace lumora::engine;

namespace {

struct Particles : ::testing::Test {
    Engine engine;
    std::shared_ptr<GameObject> go = GameObject::Create("Fx", engine);
    std::shared_ptr<ParticleSystem> Add(bool play = false) {
        auto ps = go->AddComponent<ParticleSystem>();
        // Setup starts from a stopped system with no rate, so particles come only from the bursts,
        // the rate or the Emit calls a test adds. The fixed seed keeps random choices the same
        // between runs.
        ps->Stop(false, true);
        ps->rateOverTime = 0;
        ps->startLifetime = 1;
        ps->randomSeed = 7;
        if (play) ps->Play();
        return ps;
    }
};

TEST_F(Particles, BurstsFireOncePerCycleAndParticlesDieAtTheirLifetime) {
    auto ps = Add();
    // A cycle as long as the lifetime makes the two overlap: at t = 1.15 the 20 particles from t =
    // 0.5 still live, and the burst due at 0.1 has fired again at 1.1.
    ps->duration = 1;
    ps->bursts.push_back({0.1f, 30, 1, 0.01f});
    ps->bursts.push_back({0.5f, 20, 1, 0.01f});
    ps->Play();
    engine.RunFrames(3, 0.05f);  // t = 0.15: only the first burst
    EXPECT_EQ(ps->particleCount(), 30);
    engine.RunFrames(8, 0.05f);  // t = 0.55
    EXPECT_EQ(ps->particleCount(), 50);
    engine.RunFrames(12, 0.05f);  // t = 1.15: the first burst (1 s old) is gone, a new cycle fired
    EXPECT_EQ(ps->particleCount(), 20 + 30);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, RateEmitsWholeParticlesAcrossFramesAndRespectsTheCap) {
    auto ps = Add();
    ps->rateOverTime = 10;
    ps->startLifetime = 100;
    ps->Play();
    // At 10 per second a frame of 1/60 s is owed only a sixth of a particle, so the fraction must
    // carry over between frames or nothing would ever appear. The tolerance of 1 allows for
    // rounding.
    engine.RunFrames(60, 1.f / 60);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->maxParticles = 12;
    // Two more seconds would bring the total to about 30, and with a lifetime of 100 none dies, so
    // only the cap can hold the count at 12.
    engine.RunFrames(120, 1.f / 60);
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(Particles, StopLetsParticlesRunOutWhilePauseFreezesThem) {
    auto ps = Add();
    ps->Emit(5);
    ps->Play();
    engine.Step(0.25f);
    ps->Pause();
    float age = ps->particles()[0].age;
    engine.RunFrames(10, 0.1f);
    EXPECT_FLOAT_EQ(ps->particles()[0].age, age);
    ps->Play();
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());  // live particles keep it playing
    // The particles are already 0.25 s old, so one more second takes them past their lifetime of
    // 1.
    engine.RunFrames(10, 0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Emit(3);
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, GravityPullsDownAndWorldSpaceParticlesStayBehind) {
    auto ps = Add();
    ps->shapeType = ParticleSystemShapeType::Point;
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Emit(1);
    ps->Play();
    engine.RunFrames(10, 0.05f);
    EXPECT_LT(ps->particles()[0].position.y, -0.1f);
    // The particle was born at x = 0; following its object would put it near x = 100.
    go->transform()->setPosition({100, 0, 0});
    engine.Step(0.01f);
    EXPECT_NEAR(ps->particles()[0].position.x, 0, 1e-4);
}

TEST_F(Particles, ScalingModeDecidesWhichScaleSizesTheParticles) {
    auto parent = GameObject::Create("Parent", engine);
    parent->transform()->setLocalScale({2, 2, 2});
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    auto ps = Add();
    struct Case {
        ParticleSystemScalingMode mode;
        float scale;
    };
    // Hierarchy multiplies parent and child, 2 * 0.5 = 1; Local takes the object's own 0.5; Shape
    // leaves the particle size at 1.
    for (Case c : {Case{ParticleSystemScalingMode::Hierarchy, 1.f},
                   Case{ParticleSystemScalingMode::Local, 0.5f},
                   Case{ParticleSystemScalingMode::Shape, 1.f}}) {
        ps->scalingMode = c.mode;
        EXPECT_FLOAT_EQ(ps->DrawScale(), c.scale) << static_cast<int>(c.mode);
    }
}

}  // namespace
