#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"

namespace lumora::engine {

class Camera;
class Canvas;
class Engine;
class GameObject;
class Graphic;
class Material;
class ParticleSystemRenderer;
class Renderer;
class SpriteRenderer;
class Texture2D;

// Draws an engine's frames in its GUI step: for each camera in depth order its clear, its
// renderers (sprites and particle systems, by sorting layer, order, then farthest first) with
// the canvases it shows placed among them by sorting order (a renderer draws before a canvas of
// the same order); then the overlay canvases by sorting order, then what the immediate-mode GUI
// drew. Within a canvas graphics draw in hierarchy order, each from its vertex stream after the
// mesh modifiers.
class FrameRenderer {
public:
    FrameRenderer(Engine& engine, std::unique_ptr<RenderDevice> device);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The engine's renderer; a headless one at the screen size is made on first call.
    // Null (logged) when SDL cannot make one.
    static FrameRenderer* Ensure(Engine& engine);

    // Draws the scenes now (the Render phase calls it every frame).
    void RenderFrame();
    RenderDevice& device() { return *m_device; }
    int drawCalls() const { return m_device->drawCalls(); }
    // What the last frame gave the device.
    const DrawList& drawList() const { return m_list; }
    int framesRendered() const { return m_frames; }
    // The last frame drawn, as RGBA rows from the bottom.
    bool ReadPixels(Texture2D& out, std::string& error);
    // Writes the frame as a PNG once it is drawn (at the end of this frame). A path that cannot
    // be written is logged as one error.
    void RequestScreenshot(std::string path);
    // Writes the last drawn frame now; false (with the error logged) on failure.
    bool WriteScreenshot(const std::string& path);
    // Runs after each presented frame (the window presents; tests look).
    bool presentEachFrame = true;

private:
    struct Projector {
        bool overlay = true;
        Matrix4x4 viewProj;
        Rect viewport;
    };
    struct CanvasEntry {
        Canvas* canvas;
        int order;
        int sequence;
    };
    struct Clip {
        bool on = false;
        SDL_Rect rect{};
    };

    void DrawCamera(Camera& cam);
    void DrawRenderers(Camera& cam, const Projector& p, const Clip& clip);
    void CollectRenderers(GameObject* go, Camera& cam, const Matrix4x4& view);
    void DrawSprite(SpriteRenderer& sr, const Projector& p, const Clip& clip);
    void DrawParticles(ParticleSystemRenderer& pr, Camera& cam, const Projector& p,
                       const Clip& clip);
    void DrawGui();
    void DrawCanvas(Canvas& canvas, const Projector& p, const Clip& clip);
    // `alpha` is what the canvas groups above `go` multiply its graphics' alpha by.
    void DrawTree(GameObject* go, const Projector& p, Clip clip, bool root, float alpha);
    void DrawGraphic(Graphic& g, const Projector& p, const Clip& clip, float alpha);
    void CollectCanvases();
    void CollectCanvases(GameObject* go, bool inCanvas, int& seq);
    SDL_BlendMode BlendFor(const Material* m);
    Clip RectClip(GameObject& go, const Projector& p, const Clip& parent) const;

    Engine& m_engine;
    std::unique_ptr<RenderDevice> m_device;
    DrawList m_list;
    FrameHookId m_renderHook = 0;
    int m_frames = 0;
    std::vector<std::string> m_screenshots;
    std::vector<CanvasEntry> m_canvases;
    std::vector<Camera*> m_cameras;
    std::vector<Renderer*> m_sprites;
    std::vector<float> m_spriteDepth;
    std::vector<int> m_spriteOrder;
    std::unordered_set<int> m_warnedMaterials;
    Camera* m_currentCamera = nullptr;
    std::vector<CanvasEntry> m_cameraCanvases;
    std::string m_guiPlain;
    std::vector<RichColorRun> m_guiRuns;
    TextLayoutResult m_guiLayout;
};

}  // namespace lumora::engine
