// 20 particle systems of 500 live particles each, simulated and drawn by the engine every frame,
// against a plain loop that integrates the same particles and submits the same quads to the same
// kind of SDL target in one SDL_RenderGeometry call.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/Bench.h"

using namespace lumora::engine;

namespace {

constexpr int kSystems = 20, kParticles = 500;
constexpr int kWidth = 640, kHeight = 480;
constexpr float kOrthoSize = 5;  // half the view's height in world units
constexpr float kDt = 1.f / 60;
constexpr int kFrames = 120;

// Gives the engine the same size as PlainScene's surface, so both sides fill a like number of
// pixels.
PlatformProfile Screen() {
    PlatformProfile p;
    p.screenWidth = kWidth;
    p.screenHeight = kHeight;
    return p;
}

// The engine is declared first, so it is built before the systems that live in it and destroyed
// after this list of them.
struct EngineScene {
    Engine engine{Screen()};
    std::vector<std::shared_ptr<ParticleSystem>> systems;

    EngineScene() {
        engine.console().SetPrintEnabled(false);
        FrameRenderer::Ensure(engine);
        auto camGo = GameObject::Create("Main Camera", engine);
        camGo->transform()->setPosition({0, 0, -10});
        auto cam = camGo->AddComponent<Camera>();
        cam->orthographic = true;
        // Half of the view's height: 10 world units fill 480 pixels, which is the 48 pixels per
        // unit PlainScene works out for itself.
        cam->orthographicSize = kOrthoSize;
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = {0.05f, 0.05f, 0.1f, 1};
        for (int i = 0; i < kSystems; ++i) {
            auto go = GameObject::Create("Sparks", engine);
            // Lays the systems out in five columns and four rows. System 7 is in column 2, row 1,
            // so it stands at x = -5 + 2.5 * 2 = 0 and y = -3 + 2 * 1 = -1.
            go->transform()->setPosition({-5.f + 2.5f * (i % 5), -3.f + 2.f * (i / 5), 0});
            auto ps = go->AddComponent<ParticleSystem>();
            // Stopped while its settings change; Play and Emit follow once they are all in place.
            ps->Stop(false, true);
            // Fixed seeds, one for each system, so the systems differ from one another but are set
            // up alike in every run.
            ps->randomSeed = 17u + static_cast<uint32_t>(i);
            // With no emission over time, the particles come from the single Emit below, which
            // fills the system to its maximum of 500.
            ps->rateOverTime = 0;
            ps->maxParticles = kParticles;
            ps->shapeType = ParticleSystemShapeType::Sphere;
            ps->shapeRadius = 0.5f;
            ps->startSpeed = 0.2f;
            ps->startSpeedMax = 0.6f;
            ps->startSize = 0.08f;
            ps->startSizeMax = 0.12f;
            ps->startLifetime = 1e6f;  // every particle stays live through the measurement
            ps->gravityModifier = 0.02f;
            ps->startColor = {1, 0.6f, 0.1f, 0.9f};
            go->AddComponent<ParticleSystemRenderer>();
            ps->Play(false);
            ps->Emit(kParticles);
            systems.push_back(ps);
        }
        engine.RunFrames(3, kDt);
    }
    void Frames(int n) {
        for (int f = 0; f < n; ++f) engine.Step(kDt);
    }
};

// The same particles in world space, integrated and drawn by hand.
struct PlainScene {
    struct P {
        float x, y, z, vx, vy, vz, age, lifetime, size;
        SDL_Color color;
    };
    std::vector<P> particles;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    // Takes a snapshot of the engine's particles, so the scene must already be built and stepped.
    // Only the system's position is added, which is enough because EngineScene sets no rotation or
    // scale. From here on the two sides move their particles independently.
    explicit PlainScene(const EngineScene& from) {
        for (const auto& ps : from.systems) {
            Vector3 o = ps->transform()->position();
            for (const Particle& p : ps->particles())
                particles.push_back({p.position.x + o.x, p.position.y + o.y, p.position.z + o.z,
                                     p.velocity.x, p.velocity.y, p.velocity.z, p.age, p.lifetime,
                                     p.size,
                                     SDL_Color{p.color.r, p.color.g, p.color.b, p.color.a}});
        }
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        // Stays null if the surface or the renderer can't be made; main checks for this before it
        // draws.
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        // Four corners and six indices for each particle: 10,000 particles need 40,000 and 60,000.
        // Reserving them here means no timed frame has to grow the vectors.
        vertices.reserve(particles.size() * 4);
        indices.reserve(particles.size() * 6);
    }
    ~PlainScene() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void Frames(int n) {
        const float ppu = kHeight / (2 * kOrthoSize);  // pixels per world unit
        // The change in vertical speed per frame: gravity times the systems' gravityModifier of
        // 0.02 times the frame time, about -0.00327 units a second.
        const float g = -9.81f * 0.02f * kDt;
        for (int f = 0; f < n; ++f) {
            vertices.clear();
            indices.clear();
            // The loop header doesn't advance i, because a removal moves the last particle into
            // this slot and that one must be handled next. Only a particle that was drawn moves i
            // on.
            for (size_t i = 0; i < particles.size();) {
                P& p = particles[i];
                p.age += kDt;
                // No particle reaches its lifetime of 1e6 seconds here, but the test stays in the
                // loop as part of the work a particle simulation does.
                if (p.age >= p.lifetime) {
                    p = particles.back();
                    particles.pop_back();
                    continue;
                }
                // Speed changes before position, so each frame moves the particle by its new
                // velocity.
                p.vy += g;
                p.x += p.vx * kDt;
                p.y += p.vy * kDt;
                p.z += p.vz * kDt;
                // The world's origin falls on the middle of the surface, and y is subtracted
                // because pixel rows count downwards. A particle at (1, 1) lands at 320 + 48 = 368
                // and 240 - 48 = 192.
                const float cx = kWidth / 2.f + p.x * ppu, cy = kHeight / 2.f - p.y * ppu;
                // Half the quad's side in pixels: a size of 0.1 gives 2.4, so a quad 4.8 pixels
                // wide.
                const float h = p.size * ppu / 2;
                const int base = static_cast<int>(vertices.size());
                vertices.push_back({{cx - h, cy + h}, p.color, {0, 0}});
                vertices.push_back({{cx - h, cy - h}, p.color, {0, 1}});
                vertices.push_back({{cx + h, cy - h}, p.color, {1, 1}});
                vertices.push_back({{cx + h, cy + h}, p.color, {1, 0}});
                // Two triangles that share the diagonal from corner 0 to corner 2. The third
                // particle has base 8 and adds 8, 9, 10, 10, 11, 8.
                for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(base + k);
                ++i;
            }
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            // The camera's background colour in bytes: 0.05 * 255 is about 13 and 0.1 * 255 about
            // 26.
            SDL_SetRenderDrawColor(renderer, 13, 13, 26, 255);
            SDL_RenderClear(renderer);
            // The particles have an alpha of 0.9, so the quads must be blended over the
            // background. Without a texture, SDL_RenderGeometry takes the renderer's draw blend
            // mode.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, nullptr, vertices.data(),
                               static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
    }
};

}  // namespace

int main() {
    EngineScene scene;
    int live = 0;
    for (const auto& ps : scene.systems) live += ps->particleCount();
    PlainScene plain(scene);
    // The ratio means something only if both sides can draw and all 10,000 particles are live.
    // Otherwise the goal is reported as failed under its usual name.
    if (!scene.engine.renderer() || !plain.renderer || live != kSystems * kParticles) {
        std::fprintf(stderr, "setup failed: %d live particles, renderer %s\n", live,
                     plain.renderer ? "ok" : SDL_GetError());
        bench::Failed("particles_20x500", "x", bench::Rel::AtMost, 1.5);
        return 1;
    }
    // Neither scene is rebuilt between rounds; each goes on from where it stood. A round of 120
    // frames ages the particles by 2 seconds, far below their lifetime.
    auto [engineTime, plainTime] = bench::Pair(
        7, [&] { scene.Frames(kFrames); }, [&] { plain.Frames(kFrames); });
    const double engineMs = engineTime * 1e3 / kFrames, plainMs = plainTime * 1e3 / kFrames;
    std::printf("%d particles: engine %.3f ms a frame (%d draw calls), plain loop %.3f ms\n", live,
                engineMs, scene.engine.renderer()->drawCalls(), plainMs);
    bench::Goal("particles_20x500", engineMs / plainMs, "x", bench::Rel::AtMost, 1.5);
    return 0;
}
