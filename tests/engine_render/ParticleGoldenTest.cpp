/*
 * Renders one repeatable particle burst with an orthographic camera and compares it with goldens,
 * first whole and then cut by the material's clip rectangle. The fixture supplies camera and
 * burst, while the test itself advances time: Frame here reads back the picture and steps nothing,
 * so a changed material needs another Step before it is read.
 */
#include <gtest/gtest.h>

#include "GoldenImage.h"
#include "engine/assets/Material.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace lumora::engine;
using lumora::test::MatchesGolden;

namespace {

struct ParticleRender : ::testing::Test {
    Engine engine{[] {
        PlatformProfile p;
        p.screenWidth = 160;
        p.screenHeight = 120;
        return p;
    }()};
    FrameRenderer* renderer = nullptr;
    std::shared_ptr<Camera> cam;
    void SetUp() override {
        renderer = FrameRenderer::Ensure(engine);
        ASSERT_NE(renderer, nullptr);
        auto camGo = GameObject::Create("Main Camera", engine);
        camGo->transform()->setPosition({0, 0, -10});
        cam = camGo->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 6;  // 20 pixels a unit
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = {0.05f, 0.05f, 0.1f, 1};
    }
    std::shared_ptr<ParticleSystem> Burst(const std::shared_ptr<Material>& mat) {
        auto go = GameObject::Create("Burst", engine);
        auto ps = go->AddComponent<ParticleSystem>();
        // The system is stopped before it is configured and started again at the end, once
        // renderer and material are in place. The fixed seed keeps the picture repeatable.
        ps->Stop(false, true);
        ps->randomSeed = 1234;
        // No steady emission, so the burst entry alone supplies the particles and their count can
        // be checked exactly.
        ps->rateOverTime = 0;
        ps->shapeType = ParticleSystemShapeType::Circle;
        ps->shapeRadius = 0.2f;
        ps->startSpeed = 3;
        ps->startSpeedMax = 5;
        ps->startSize = 0.4f;
        ps->startSizeMax = 0.6f;
        ps->startLifetime = 2;
        ps->startColor = {1, 0.6f, 0.1f, 0.9f};
        ps->bursts.push_back({0, 80, 1, 0.01f});
        auto r = go->AddComponent<ParticleSystemRenderer>();
        r->setSharedMaterial(mat);
        ps->Play();
        return ps;
    }
    Texture2D Frame() {
        Texture2D t(0, 0);
        std::string error;
        EXPECT_TRUE(renderer->ReadPixels(t, error)) << error;
        return t;
    }
};

TEST_F(ParticleRender, ABurstSpreadsOutAndTheClipRectCutsIt) {
    auto mat = std::make_shared<Material>("Particles/Additive");
    auto ps = Burst(mat);
    // 20 frames at 1/60 are a third of a second, well inside the 2 second lifetime, so none of the
    // 80 has died yet.
    engine.RunFrames(20, 1.f / 60);
    EXPECT_EQ(ps->particleCount(), 80);
    Texture2D open = Frame();
    EXPECT_TRUE(MatchesGolden(open, "particles"));
    // Clipped to the right half of the world (x from 0): no ink left of the centre.
    mat->SetVector("_ClipRect", {0, -10, 10, 10});
    mat->SetFloat("_UseClipRect", 1);
    engine.Step(1.f / 60);
    Texture2D clipped = Frame();
    // Ink means red above 100: the background's red is 0.05 * 255, about 13. The count on the
    // right keeps an empty picture from passing.
    int leftInk = 0, rightInk = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            if (clipped.GetPixel32(x, y)[0] > 100) (x < 80 ? leftInk : rightInk)++;
    EXPECT_EQ(leftInk, 0);
    EXPECT_GT(rightInk, 100);
    EXPECT_TRUE(MatchesGolden(clipped, "particles_clipped"));
}

}  // namespace
