/*
 * Turns the scenes' current state into one draw list per frame and hands it to the render device.
 * RenderFrame gathers canvases, lets the cameras record their clears, renderers and canvases, then
 * adds overlay canvases and GUI commands before submitting, reading back screenshots and
 * presenting. The collecting passes fill member vectors that later passes read, so gathering and
 * sorting must come before drawing. World, canvas and camera coordinates have y pointing up, while
 * the draw list takes y from the top, so those paths flip by the device height; GUI rectangles
 * already run downwards.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <numeric>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/gui/GUI.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace lumora::engine {

namespace {

SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}

// Multiplies channel by channel with rounding: 255 at 0.5 gives 127.5, plus 0.5, stored as 128.
// Clamping the factor to 0..1 keeps the result within a byte, so a factor of 2 leaves a channel as
// it was.
Color32 Modulate(Color32 c, const Color& m) {
    auto ch = [](uint8_t v, float f) {
        float r = v * std::clamp(f, 0.f, 1.f);
        return static_cast<uint8_t>(r + 0.5f);
    };
    return {ch(c.r, m.r), ch(c.g, m.g), ch(c.b, m.b), ch(c.a, m.a)};
}

// Visits the persistent scene before the loaded ones. That order decides ties later on, because
// canvas sequence numbers and renderer indices are handed out in visiting order.
template <class Fn>
void ForEachRoot(Engine& e, Fn&& fn) {
    auto visit = [&](const Scene& s) {
        for (const auto& root : s.GetRootGameObjects())
            if (root->activeInHierarchy()) fn(root.get());
    };
    visit(e.persistentScene());
    for (int i = 0; i < e.sceneCount(); ++i)
        if (Scene* s = e.GetSceneAt(i)) visit(*s);
}

}  // namespace

FrameRenderer::FrameRenderer(Engine& engine, std::unique_ptr<RenderDevice> device)
    : m_engine(engine), m_device(std::move(device)) {
    // After the GUI's events, so its repaint is drawn in the same frame.
    m_renderHook = engine.AddFrameHook(FramePhase::GUI, [this] { RenderFrame(); });
}

FrameRenderer::~FrameRenderer() = default;

FrameRenderer* FrameRenderer::Ensure(Engine& engine) {
    if (FrameRenderer* r = engine.renderer()) return r;
    std::string error;
    // A screen dimension of 0 is raised to 1, so the device is not asked for an empty target.
    auto device = RenderDevice::CreateHeadless(std::max(1, engine.screen().width()),
                                               std::max(1, engine.screen().height()), error);
    if (!device) {
        CoreLog(CoreLogLevel::Error, "no renderer: " + error);
        return nullptr;
    }
    // The engine takes ownership; callers get a plain pointer that lasts as long as the engine
    // keeps this renderer.
    engine.setRenderer(std::make_shared<FrameRenderer>(engine, std::move(device)));
    return engine.renderer();
}

// Picks the blend mode by exact, case-sensitive match on the shader name. No material and an
// unknown shader both end in ordinary alpha blending.
SDL_BlendMode FrameRenderer::BlendFor(const Material* m) {
    if (!m) return SDL_BLENDMODE_BLEND;
    const std::string& s = m->shader();
    static const char* kBlend[] = {"UI/Default",           "UI/Default Font",   "Sprites/Default",
                                   "UI/Unlit/Transparent", "Unlit/Transparent", "UI/Unlit/Text"};
    static const char* kAdd[] = {"UI/Additive", "Particles/Additive", "Mobile/Particles/Additive",
                                 "Legacy Shaders/Particles/Additive"};
    static const char* kMul[] = {"UI/Multiply", "Particles/Multiply", "Mobile/Particles/Multiply"};
    static const char* kOpaque[] = {"UI/Opaque", "Unlit/Texture", "Unlit/Color"};
    for (const char* n : kBlend)
        if (s == n) return SDL_BLENDMODE_BLEND;
    for (const char* n : kAdd)
        if (s == n) return SDL_BLENDMODE_ADD;
    for (const char* n : kMul)
        if (s == n) return SDL_BLENDMODE_MUL;
    for (const char* n : kOpaque)
        if (s == n) return SDL_BLENDMODE_NONE;
    // insert reports true just the first time an instance ID is added, so a material drawn on many
    // frames is logged once.
    if (m_warnedMaterials.insert(m->GetInstanceID()).second)
        CoreLog(CoreLogLevel::Warning, "material '" + m->name() + "' uses shader '" + s +
                                           "', which this renderer does not know: drawn with "
                                           "the default");
    return SDL_BLENDMODE_BLEND;
}

void FrameRenderer::CollectCanvases() {
    m_canvases.clear();
    int seq = 0;
    ForEachRoot(m_engine, [&](GameObject* root) { CollectCanvases(root, false, seq); });
    // The sequence breaks ties, so equal orders keep hierarchy order without a stable sort's
    // heap buffer.
    std::sort(m_canvases.begin(), m_canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        // Orders 5, 0, 5 with sequences 0, 1, 2 come out as sequences 1, 0, 2: the lower order
        // first, then the two fives as they were found.
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
}

// Walks the hierarchy depth first, parents before children. inCanvas is passed by value, so what
// one branch finds does not affect its siblings.
void FrameRenderer::CollectCanvases(GameObject* go, bool inCanvas, int& seq) {
    if (!go->activeInHierarchy()) return;
    // A disabled Canvas does not set inCanvas, so a canvas below it can still count as outermost.
    if (auto c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
        // A nested canvas without overrideSorting gets no entry because DrawTree draws it along
        // with the canvas around it. An entry here for it would draw it twice.
        if (!inCanvas || c->overrideSorting)
            m_canvases.push_back({c.get(), c->sortingOrder, seq++});
        inCanvas = true;
    }
    for (const auto& child : go->transform()->children())
        CollectCanvases(child.get(), inCanvas, seq);
}

void FrameRenderer::RenderFrame() {
    std::string error;
    // The device follows the screen size before anything is recorded. On failure the previous draw
    // list, the frame count and the queued screenshots stay as they were, so the screenshots wait
    // for a frame that succeeds.
    if (!m_device->Resize(m_engine.screen().width(), m_engine.screen().height(), error)) {
        CoreLog(CoreLogLevel::Error, "frame not drawn: " + error);
        return;
    }
    m_list.Reset();
    m_list.Clear({0, 0, 0, 255}, false, {});
    // Must run before the cameras: DrawCamera filters this sorted list and does not sort again.
    CollectCanvases();
    Camera::allCameras(m_engine, m_cameras);
    for (Camera* cam : m_cameras) DrawCamera(*cam);
    // Left at its defaults, the projector has overlay set, which makes DrawGraphic and RectClip
    // take world x and y directly as pixels.
    Projector overlay;
    for (const CanvasEntry& e : m_canvases) {
        Canvas& c = *e.canvas;
        // World-space canvases and those with an event camera belong to the camera pass. A
        // ScreenSpaceCamera canvas that has no camera falls through and is drawn as an overlay.
        if (c.renderMode == RenderMode::WorldSpace || c.eventCamera()) continue;
        DrawCanvas(c, overlay, Clip{});
    }
    DrawGui();
    m_device->Submit(m_list);
    ++m_frames;
    // Screenshots read the frame before it is presented: a window's back buffer is undefined
    // after that.
    if (!m_screenshots.empty()) {
        for (const auto& path : m_screenshots) WriteScreenshot(path);
        // The queue is emptied whether or not the writes worked, so a bad path is tried once and
        // not on every later frame.
        m_screenshots.clear();
    }
    if (presentEachFrame) m_device->Present();
    m_device->ReleaseUnused();
}

void FrameRenderer::DrawCamera(Camera& cam) {
    m_currentCamera = &cam;
    const int H = m_device->height();
    Rect pr = cam.pixelRect();
    Clip clip;
    clip.on = true;
    // The pixel rectangle is measured from the bottom and the clip from the top. With a height of
    // 600, a view at y 100 that is 200 tall starts at 600 - 300 = 300.
    clip.rect = {static_cast<int>(pr.x), H - static_cast<int>(pr.y + pr.height),
                 static_cast<int>(pr.width), static_cast<int>(pr.height)};
    // An empty view ends here, before the clear and before any hierarchy walk.
    if (clip.rect.w <= 0 || clip.rect.h <= 0) return;
    // With other clear flags the camera draws over what earlier cameras left in its rectangle.
    if (cam.clearFlags == CameraClearFlags::Skybox ||
        cam.clearFlags == CameraClearFlags::SolidColor) {
        Color32 bg = cam.backgroundColor;
        // The background is made opaque whatever alpha the camera's colour carries.
        bg.a = 255;
        m_list.Clear(ToSdl(bg), true, clip.rect);
    }
    Projector p;
    p.overlay = false;
    // The view matrix is on the right, so it applies first: world to camera, then camera to clip
    // space.
    p.viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    p.viewport = pr;
    m_cameraCanvases.clear();
    // Copying in list order keeps the sort by order and sequence, which the merge in DrawRenderers
    // depends on. A world-space canvas may be picked by several cameras, a ScreenSpaceCamera one
    // just by its own.
    for (const CanvasEntry& e : m_canvases) {
        Canvas& c = *e.canvas;
        bool mine = c.renderMode == RenderMode::ScreenSpaceCamera && c.eventCamera() == &cam;
        bool world =
            c.renderMode == RenderMode::WorldSpace && cam.CullsLayer(c.gameObject()->layer);
        if (mine || world) m_cameraCanvases.push_back(e);
    }
    DrawRenderers(cam, p, clip);
}

// Appends to m_sprites and m_spriteDepth in step, so one index serves both. The caller clears them
// first.
void FrameRenderer::CollectRenderers(GameObject* go, Camera& cam, const Matrix4x4& view) {
    if (!go->activeInHierarchy()) return;
    // A true CullsLayer admits the object, the same reading as for world canvases in DrawCamera.
    // The test covers this object alone; children are still visited and judged by their own
    // layers.
    if (cam.CullsLayer(go->layer)) {
        for (const auto& comp : go->components()) {
            Renderer* r = dynamic_cast<SpriteRenderer*>(comp.get());
            if (!r) r = dynamic_cast<ParticleSystemRenderer*>(comp.get());
            if (r && r->isActiveAndEnabled()) {
                m_sprites.push_back(r);
                // The camera looks along negative z in view space, so the sign is turned to make a
                // larger value mean farther away.
                m_spriteDepth.push_back(-view.MultiplyPoint3x4(go->transform()->position()).z);
            }
        }
    }
    for (const auto& child : go->transform()->children()) CollectRenderers(child.get(), cam, view);
}

// Sorts indices instead of the renderers, so the pointer and depth arrays stay aligned, then
// merges the sorted renderers with the camera's sorted canvases in one pass.
void FrameRenderer::DrawRenderers(Camera& cam, const Projector& p, const Clip& clip) {
    m_sprites.clear();
    m_spriteDepth.clear();
    Matrix4x4 view = cam.worldToCameraMatrix();
    ForEachRoot(m_engine, [&](GameObject* root) { CollectRenderers(root, cam, view); });
    m_spriteOrder.resize(m_sprites.size());
    std::iota(m_spriteOrder.begin(), m_spriteOrder.end(), 0);
    // Ties keep hierarchy order through the index, without a stable sort's heap buffer.
    std::sort(m_spriteOrder.begin(), m_spriteOrder.end(), [&](int a, int b) {
        const Renderer& x = *m_sprites[static_cast<size_t>(a)];
        const Renderer& y = *m_sprites[static_cast<size_t>(b)];
        int lx = x.sortingLayerID(), ly = y.sortingLayerID();
        if (lx != ly) return lx < ly;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        const float dx = m_spriteDepth[static_cast<size_t>(a)];
        const float dy = m_spriteDepth[static_cast<size_t>(b)];
        // Larger depth goes first: at equal layer and order, a renderer at depth 10 is drawn
        // before one at 5, and the nearer covers it.
        if (dx != dy) return dx > dy;
        return a < b;
    });
    // Canvases sit on the default sorting layer at their sorting order.
    const int defaultLayer = SortingLayer::NameToID("Default");
    size_t nextCanvas = 0;
    // Draws the waiting canvases that belong before r; null draws those that remain. nextCanvas
    // just moves forward, so a canvas is drawn once per camera, and both sequences must already be
    // sorted.
    auto canvasesUpTo = [&](const Renderer* r) {
        while (nextCanvas < m_cameraCanvases.size()) {
            const CanvasEntry& e = m_cameraCanvases[nextCanvas];
            if (r) {
                int lr = r->sortingLayerID();
                // Renderers on a lower layer precede the canvases and those on a higher layer
                // follow them. On the default layer, a canvas of order 0 waits for a renderer of
                // order 0 but is drawn before one of order 1.
                bool rendererFirst =
                    lr != defaultLayer ? lr < defaultLayer : r->sortingOrder <= e.order;
                if (rendererFirst) return;
            }
            DrawCanvas(*e.canvas, p, clip);
            ++nextCanvas;
        }
    };
    for (int i : m_spriteOrder) {
        Renderer* r = m_sprites[static_cast<size_t>(i)];
        canvasesUpTo(r);
        if (auto* sr = dynamic_cast<SpriteRenderer*>(r))
            DrawSprite(*sr, p, clip);
        else if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(r))
            DrawParticles(*pr, cam, p, clip);
    }
    // Flushes canvases above the last renderer, or the whole list when the camera sees no
    // renderers.
    canvasesUpTo(nullptr);
}

void FrameRenderer::DrawSprite(SpriteRenderer& sr, const Projector& p, const Clip& clip) {
    const int H = m_device->height();
    SpriteRenderer::Quad q;
    // A false result means there is no quad to draw, and the sprite is not read until this has
    // passed.
    if (!sr.WorldQuad(q)) return;
    SDL_Texture* tex = m_device->TextureFor(sr.sprite->texture());
    if (!tex) return;
    const Material* mat = sr.sharedMaterial().get();
    Color tint = sr.color;
    // Both colours are multiplied as floats and clamped later in Modulate, so a sprite channel of
    // 2 with a material channel of 0.25 still gives 0.5.
    if (mat && mat->HasProperty("_Color")) {
        Color m = mat->color();
        tint = {tint.r * m.r, tint.g * m.g, tint.b * m.b, tint.a * m.a};
    }
    SDL_Color c = ToSdl(Modulate({255, 255, 255, 255}, tint));
    m_list.Begin(tex, BlendFor(mat), clip.on, clip.rect);
    // Taken before the four vertices are added, so the indices below can be offset to this quad.
    int base = m_list.BaseVertex();
    for (int k = 0; k < 4; ++k) {
        Vector4 h = p.viewProj * Vector4(q.corners[k].x, q.corners[k].y, q.corners[k].z, 1);
        // Stands in for a zero w so that the perspective divide stays finite.
        float w = h.w != 0 ? h.w : 1e-6f;
        // Maps -1..1 onto the viewport: with x 100 and width 800, a value of 0.5 lands at 100 +
        // 0.75 * 800 = 700.
        float sx = p.viewport.x + (h.x / w + 1) / 2 * p.viewport.width;
        float sy = p.viewport.y + (h.y / w + 1) / 2 * p.viewport.height;
        m_list.AddVertex(sx, static_cast<float>(H) - sy, c, q.uv[k][0], q.uv[k][1]);
    }
    // Two triangles sharing the edge between corners 0 and 2, which needs the corners to run round
    // the quad in order.
    for (int k : {0, 1, 2, 2, 3, 0}) m_list.AddIndex(base + k);
}

void FrameRenderer::DrawParticles(ParticleSystemRenderer& pr, Camera& cam, const Projector& p,
                                  const Clip& clip) {
    ParticleSystem* ps = pr.system();
    if (!ps || ps->particleCount() == 0) return;
    const Material* mat = pr.sharedMaterial().get();
    // Stays null when there is no material or it has no main texture, and the particles are then
    // drawn untextured. A texture the device cannot provide skips the system instead.
    SDL_Texture* tex = nullptr;
    if (mat) {
        if (auto t = mat->mainTexture()) {
            tex = m_device->TextureFor(t);
            if (!tex) return;  // logged by the device
        }
    }
    const float H = static_cast<float>(m_device->height());
    const Matrix4x4 toWorld = ps->SimulationToWorld();
    const Matrix4x4 full = p.viewProj * toWorld;
    Clip c = clip;
    if (mat && mat->GetFloat("_UseClipRect") == 1) {
        // The shader's test on world x and y, done as a screen rectangle at the system's depth.
        Vector4 r = mat->GetVector("_ClipRect");
        float z = ps->transform()->position().z;
        // The bounds start inside out, so the first corner replaces them. Taking minimum and
        // maximum is needed because the vertical flip swaps which corner is on top.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Vector3 w : {Vector3{r.x, r.y, z}, Vector3{r.z, r.w, z}}) {
            Vector4 h = p.viewProj * Vector4(w.x, w.y, w.z, 1);
            float hw = h.w != 0 ? h.w : 1e-6f;
            float sx = p.viewport.x + (h.x / hw + 1) / 2 * p.viewport.width;
            float sy = H - (p.viewport.y + (h.y / hw + 1) / 2 * p.viewport.height);
            x0 = std::min(x0, sx), x1 = std::max(x1, sx);
            y0 = std::min(y0, sy), y1 = std::max(y1, sy);
        }
        SDL_Rect rect{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                      static_cast<int>(std::lround(x1 - x0)),
                      static_cast<int>(std::lround(y1 - y0))};
        if (rect.w <= 0 || rect.h <= 0) return;
        // The shader rectangle can narrow the camera's clip but not widen it; with no overlap
        // there is nothing to draw.
        if (c.on && !SDL_IntersectRect(&c.rect, &rect, &rect)) return;
        c.on = true;
        c.rect = rect;
    }
    Color tint{1, 1, 1, 1};
    if (mat && mat->HasProperty("_Color")) tint = mat->color();
    // Billboards face the camera: its right and up axes, taken into the simulation space and
    // through the projection once, so each corner is the centre plus two fixed offsets.
    const Matrix4x4 worldToSim = toWorld.inverse();
    Vector3 right = worldToSim.MultiplyVector(cam.transform()->right());
    Vector3 up = worldToSim.MultiplyVector(cam.transform()->up());
    const float scale = ps->DrawScale();
    // A w of 0 leaves translation out, so R and U are clip-space offsets and not positions.
    Vector4 R = full * Vector4(right.x, right.y, right.z, 0);
    Vector4 U = full * Vector4(up.x, up.y, up.z, 0);
    m_list.Begin(tex, BlendFor(mat), c.on, c.rect);
    const float vx = p.viewport.x, vy = p.viewport.y, vw = p.viewport.width / 2,
                vh = p.viewport.height / 2;
    // The corners run bottom left, top left, top right, bottom right. kU and kV give their texture
    // coordinates, kSx and kSy the signs applied to the two half axes.
    static const float kU[4] = {0, 0, 1, 1}, kV[4] = {0, 1, 1, 0};
    static const float kSx[4] = {-1, -1, 1, 1}, kSy[4] = {-1, 1, 1, -1};
    for (const Particle& pt : ps->particles()) {
        Vector4 ctr = full * Vector4(pt.position.x, pt.position.y, pt.position.z, 1);
        float half = pt.size * scale * 0.5f;
        // The offsets are added before the divide by w, so under a perspective camera distant
        // particles still shrink.
        Vector4 a = R * half, b = U * half;
        if (pt.rotation != 0) {
            // Rotation is in degrees and turns anticlockwise on screen: at 90 the right axis
            // becomes up and the up axis becomes left.
            float rad = pt.rotation * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
            Vector4 a2 = a * cs + b * sn, b2 = b * cs - a * sn;
            a = a2;
            b = b2;
        }
        SDL_Color col = ToSdl(Modulate(pt.color, tint));
        int base = m_list.BaseVertex();
        for (int k = 0; k < 4; ++k) {
            Vector4 h = ctr + a * kSx[k] + b * kSy[k];
            float w = h.w != 0 ? h.w : 1e-6f;
            m_list.AddVertex(vx + (h.x / w + 1) * vw, H - (vy + (h.y / w + 1) * vh), col, kU[k],
                             kV[k]);
        }
        for (int k : {0, 1, 2, 2, 3, 0}) m_list.AddIndex(base + k);
    }
}

void FrameRenderer::DrawGui() {
    GUI* gui = m_engine.guiIfMade();
    if (!gui || gui->commandCount() == 0) return;
    // Without a default font the boxes are still drawn and the text commands are skipped.
    std::shared_ptr<Font> font = Font::Default();
    for (size_t i = 0; i < gui->commandCount(); ++i) {
        const GUI::Command& cmd = gui->commands()[i];
        const Rect& r = cmd.rect;
        if (cmd.kind == GUI::Command::Kind::Box) {
            m_list.Begin(nullptr, SDL_BLENDMODE_BLEND, false, {});
            int base = m_list.BaseVertex();
            SDL_Color col = ToSdl(cmd.color);
            // GUI y grows downwards, so there is no flip here: r.y + r.height is the bottom edge
            // and takes v 0.
            m_list.AddVertex(r.x, r.y + r.height, col, 0, 0);
            m_list.AddVertex(r.x, r.y, col, 0, 1);
            m_list.AddVertex(r.x + r.width, r.y, col, 1, 1);
            m_list.AddVertex(r.x + r.width, r.y + r.height, col, 1, 0);
            for (int k : {0, 1, 2, 2, 3, 0}) m_list.AddIndex(base + k);
            continue;
        }
        if (!font) continue;
        std::string_view text = cmd.text;
        // Emptied for plain text too, or the colour runs of the previous label would tint this
        // one.
        m_guiRuns.clear();
        if (cmd.style.richText) {
            StripRichText(cmd.text, m_guiPlain, m_guiRuns);
            // text now views m_guiPlain, which must stay untouched until the layout is done.
            text = m_guiPlain;
        }
        TextSettings ts;
        ts.fontSize = cmd.style.fontSize;
        ts.alignment = cmd.style.alignment;
        ts.wrap = cmd.style.wordWrap;
        ts.width = r.width;
        ts.height = r.height;
        LayoutText(*font, text, ts, m_guiLayout);
        GlyphAtlas& atlas = font->atlas();
        // All glyphs first: one that grows the atlas changes the texture and the coordinates.
        for (const GlyphQuad& g : m_guiLayout.quads) atlas.Get(g.codePoint, cmd.style.fontSize);
        SDL_Texture* tex = m_device->TextureFor(atlas.texture());
        if (!tex) continue;
        // Glyphs that overflow the command's rectangle are cut off at its edges.
        SDL_Rect box{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                     static_cast<int>(r.height)};
        m_list.Begin(tex, SDL_BLENDMODE_BLEND, true, box);
        // Glyph quads are placed relative to the rectangle's centre with y up, hence the
        // subtraction: with r.y 100 and height 40, a glyph y of 5 lands at 120 - 5 = 115.
        const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        // Moves forward across the whole label without restarting, which relies on glyph indices
        // and colour runs both ascending.
        size_t run = 0;
        for (const GlyphQuad& g : m_guiLayout.quads) {
            Color32 c = cmd.color;
            while (run < m_guiRuns.size() && m_guiRuns[run].end <= g.index) ++run;
            // A run covers begin up to but not including end: for 2 to 5, glyphs 2, 3 and 4 take
            // its colour. The run's alpha is scaled by the command's, so 128 with 128 gives 128 *
            // 128 / 255 = 64.
            if (run < m_guiRuns.size() && m_guiRuns[run].begin <= g.index)
                c = Color32(m_guiRuns[run].color.r, m_guiRuns[run].color.g, m_guiRuns[run].color.b,
                            static_cast<uint8_t>(m_guiRuns[run].color.a * cmd.color.a / 255));
            // Looked up again after the first pass, since coordinates read while the atlas was
            // still growing could be out of date.
            const AtlasGlyph& uv = atlas.Get(g.codePoint, cmd.style.fontSize);
            SDL_Color col = ToSdl(c);
            int base = m_list.BaseVertex();
            m_list.AddVertex(cx + g.x0, cy - g.y0, col, uv.u0, uv.v0);
            m_list.AddVertex(cx + g.x0, cy - g.y1, col, uv.u0, uv.v1);
            m_list.AddVertex(cx + g.x1, cy - g.y1, col, uv.u1, uv.v1);
            m_list.AddVertex(cx + g.x1, cy - g.y0, col, uv.u1, uv.v0);
            for (int k : {0, 1, 2, 2, 3, 0}) m_list.AddIndex(base + k);
        }
    }
}

void FrameRenderer::DrawCanvas(Canvas& canvas, const Projector& p, const Clip& clip) {
    // A nested canvas drawn on its own still fades with the groups above it.
    Transform* parent = canvas.transform()->parent();
    const float alpha = parent ? CanvasGroup::GroupAlpha(parent->gameObject()) : 1.f;
    // Passing root as true stops DrawTree from turning away a canvas with overrideSorting at its
    // own door. The alpha comes from the parent because DrawTree applies the groups on the canvas
    // object itself. The clip is the caller's, so masks above a nested canvas do not reach it.
    DrawTree(canvas.gameObject(), p, clip, true, alpha);
}

// Gives the mask's screen bounds cut down by the clip already in force. An object without a
// RectTransform adds no limit and passes the parent's clip on.
FrameRenderer::Clip FrameRenderer::RectClip(GameObject& go, const Projector& p,
                                            const Clip& parent) const {
    RectTransform* rt = go.rectTransform();
    if (!rt) return parent;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    const float H = static_cast<float>(m_device->height());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Using the four corners gives the enclosing upright box when the rectangle is rotated or seen
    // in perspective.
    for (const Vector3& w : c) {
        float sx = w.x, sy = w.y;
        if (!p.overlay) {
            Vector4 h = p.viewProj * Vector4(w.x, w.y, w.z, 1);
            float hw = h.w != 0 ? h.w : 1e-6f;
            sx = p.viewport.x + (h.x / hw + 1) / 2 * p.viewport.width;
            sy = p.viewport.y + (h.y / hw + 1) / 2 * p.viewport.height;
        }
        x0 = std::min(x0, sx), x1 = std::max(x1, sx);
        y0 = std::min(y0, H - sy), y1 = std::max(y1, H - sy);
    }
    Clip out;
    out.on = true;
    // Edges are rounded before the size is taken, so masks that share an edge meet on the same
    // pixel: 10.4 to 20.6 becomes 10 to 21, a width of 11.
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    out.rect = {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0,
                static_cast<int>(std::lround(y1)) - iy0};
    if (parent.on) {
        SDL_Rect r;
        // No overlap is stored as an empty rectangle with the clip still on, which DrawTree takes
        // as the sign to skip the subtree.
        if (!SDL_IntersectRect(&parent.rect, &out.rect, &r)) r = {0, 0, 0, 0};
        out.rect = r;
    }
    return out;
}

// clip and alpha are copies, so a mask or group changes them for this object and its descendants
// but not for siblings.
void FrameRenderer::DrawTree(GameObject* go, const Projector& p, Clip clip, bool root,
                             float alpha) {
    if (!go->activeInHierarchy()) return;
    // Groups multiply down the tree: 0.5 above and 0.5 here give 0.25. One that ignores its
    // parents starts again from 1 and gives 0.5.
    for (const auto& comp : go->components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(comp.get()); g && g->isActiveAndEnabled())
            alpha = (g->ignoreParentGroups() ? 1.f : alpha) * g->alpha();
    if (!root) {
        if (auto c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting)
            return;  // drawn as a canvas of its own
    }
    // The mask is applied before the object's own graphic, so that graphic is clipped along with
    // the children.
    if (auto m = go->GetComponent<RectMask2D>(); m && m->isActiveAndEnabled()) {
        clip = RectClip(*go, p, clip);
        if (clip.rect.w <= 0 || clip.rect.h <= 0) return;
    }
    // At zero alpha just this graphic is skipped. The children are still walked, because a group
    // below may ignore its parents and be visible again.
    if (auto g = go->GetComponent<Graphic>(); g && g->isActiveAndEnabled() && alpha > 0)
        DrawGraphic(*g, p, clip, alpha);
    // Children come after their parent's graphic and in sibling order, so later ones cover earlier
    // ones.
    for (const auto& child : go->transform()->children())
        DrawTree(child.get(), p, clip, false, alpha);
}

void FrameRenderer::DrawGraphic(Graphic& g, const Projector& p, const Clip& clip, float alpha) {
    const VertexHelper& mesh = g.mesh();
    if (mesh.currentIndexCount() == 0) return;
    const Material* mat = g.material.get();
    // The graphic's own texture wins and the material's is a fallback. With neither, the mesh is
    // drawn with its vertex colours alone.
    std::shared_ptr<Texture2D> tex = g.mainTexture();
    if (!tex && mat) tex = mat->mainTexture();
    SDL_Texture* sdlTex = nullptr;
    if (tex) {
        sdlTex = m_device->TextureFor(tex);
        if (!sdlTex) return;  // logged by the device; drawing it white would be wrong
    }
    Color tint{1, 1, 1, 1};
    if (mat && mat->HasProperty("_Color")) tint = mat->color();
    // Group alpha travels in the tint, so a fade reaches the vertices through the same
    // multiplication as the material colour.
    tint.a *= alpha;
    // A pure white tint would leave the bytes unchanged, so the per-vertex multiplication is
    // skipped.
    const bool tinted = tint != Color{1, 1, 1, 1};
    m_list.Begin(sdlTex, BlendFor(mat), clip.on, clip.rect);
    const Matrix4x4 m = g.transform()->localToWorldMatrix();
    // An overlay needs just the local-to-world step because its world units are pixels; otherwise
    // one combined matrix goes straight to clip space.
    const Matrix4x4 full = p.overlay ? m : p.viewProj * m;
    const float H = static_cast<float>(m_device->height());
    int base = m_list.BaseVertex();
    for (const UIVertex& v : mesh.vertices()) {
        float sx, sy;
        if (p.overlay) {
            Vector3 w = full.MultiplyPoint3x4(v.position);
            sx = w.x;
            sy = w.y;
        } else {
            Vector4 h = full * Vector4(v.position.x, v.position.y, v.position.z, 1);
            float hw = h.w != 0 ? h.w : 1e-6f;
            sx = p.viewport.x + (h.x / hw + 1) / 2 * p.viewport.width;
            sy = p.viewport.y + (h.y / hw + 1) / 2 * p.viewport.height;
        }
        Color32 c = tinted ? Modulate(v.color, tint) : v.color;
        m_list.AddVertex(sx, H - sy, ToSdl(c), v.uv0.x, v.uv0.y);
    }
    // Mesh indices count from the mesh's own first vertex: with base 12, index 2 refers to vertex
    // 14 of the list.
    for (int i : mesh.indices()) m_list.AddIndex(base + i);
}

bool FrameRenderer::ReadPixels(Texture2D& out, std::string& error) {
    return m_device->ReadPixels(out, error);
}

// Queues the path without touching the device; RenderFrame writes it after the next successful
// submit.
void FrameRenderer::RequestScreenshot(std::string path) {
    m_screenshots.push_back(std::move(path));
}

bool FrameRenderer::WriteScreenshot(const std::string& path) {
    Texture2D frame(0, 0);
    std::string error;
    // The frame is read before the file is opened, so a failed read leaves an existing file at
    // that path intact.
    if (!ReadPixels(frame, error)) {
        CoreLog(CoreLogLevel::Error, "screenshot '" + path + "' not written: " + error);
        return false;
    }
    std::vector<uint8_t> png = frame.EncodeToPNG();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        CoreLog(CoreLogLevel::Error,
                "screenshot '" + path + "' not written: " + std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose stands first so that it runs even after a short write. Its result counts as well,
    // because buffered data may fail to reach the disk until then.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        CoreLog(CoreLogLevel::Error, "screenshot '" + path + "' not written: write failed");
        // Opening has already truncated the file, so an incomplete image is removed instead of
        // being left under the requested name.
        std::remove(path.c_str());
    }
    return ok;
}

}  // namespace lumora::engine
