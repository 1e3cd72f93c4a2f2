// The frame renderer on SDL's software renderer (headless, as CI and `lumora demo` draw):
//  - a hall-sized frame (2,000 sliced and simple images from one sprite texture, 120 labels of
//    mixed Latin and CJK text) drawn by the renderer against the same triangles prepared by hand
//    and given to one SDL_RenderGeometry call on the same renderer in the same run;
//  - 10,000 CJK glyphs laid out again and drawn every frame once their atlas is warm: the heap
//    allocations of those frames (counted here) and the time a frame takes.
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "support/Bench.h"

namespace {
std::atomic<long> g_allocs{0};
}

void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace lumora::engine;

namespace {

PlatformProfile Screen() {
    PlatformProfile p;
    p.screenWidth = 1280;
    p.screenHeight = 720;
    return p;
}

// A 64x64 panel sprite with a 12-pixel border: a lighter frame round a darker middle.
std::shared_ptr<Sprite> PanelSprite() {
    auto t = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool edge = x < 12 || y < 12 || x >= 52 || y >= 52;
            t->SetPixel32(x, y,
                          edge ? std::array<uint8_t, 4>{230, 200, 120, 255}
                               : std::array<uint8_t, 4>{60, 40, 30, 220});
        }
    t->setName("panel");
    auto s = Sprite::Create(t, {0, 0, 64, 64});
    s->setBorder({12, 12, 12, 12});
    return s;
}

std::shared_ptr<GameObject> Child(const std::shared_ptr<GameObject>& parent, Engine& e, Vector2 pos,
                                  Vector2 size) {
    auto go = GameObject::CreateUI("Node", e);
    go->transform()->SetParent(parent->transform(), false);
    go->rectTransform()->setAnchoredPosition(pos);
    go->rectTransform()->setSizeDelta(size);
    return go;
}

// The hall: a grid of 50x40 tiles (every fourth one sliced, which is nine quads), a label on
// every tenth of the first 1,200 tiles. The images come first in the hierarchy, then the labels,
// as a hall's item list with a text layer over it.
struct HallScene {
    Engine engine{Screen()};
    FrameRenderer* renderer = nullptr;
    std::shared_ptr<GameObject> canvas;
    std::shared_ptr<Sprite> sprite = PanelSprite();
    int quads = 0;

    HallScene() {
        engine.console().SetPrintEnabled(false);
        renderer = FrameRenderer::Ensure(engine);
        canvas = GameObject::CreateUI("Canvas", engine);
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 2000; ++i) {
            const float x = -640 + 12.8f + (i % 50) * 25.6f, y = -360 + 9 + (i / 50) * 18.f;
            auto img = Child(canvas, engine, {x, y}, {24, 16})->AddComponent<Image>();
            img->setSprite(sprite);
            if (i % 4 == 0) img->setType(Image::Type::Sliced);
            img->setColor({1, 1 - (i % 7) * 0.1f, 1, 1});
            quads += i % 4 == 0 ? 9 : 1;
        }
        const char* labels[] = {"金币 12,480", "欢乐斗地主", "Room 7", "每日签到", "VIP 3"};
        for (int i = 0; i < 120; ++i) {
            const float x = -640 + 64 + (i % 10) * 128.f, y = -360 + 30 + (i / 10) * 56.f;
            auto t = Child(canvas, engine, {x, y}, {120, 24})->AddComponent<Text>();
            t->setFontSize(16);
            t->setText(labels[i % 5]);
        }
        engine.RunFrames(3);
    }
};

// The hand-made anchor: one vertex and index array, drawn with one call and one texture.
struct Anchor {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;
};

void HallGoal() {
    HallScene s;
    if (!s.renderer) {
        bench::Failed("render_hall_frame_vs_one_geometry_call", "x", bench::Rel::AtMost, 1.3);
        return;
    }
    RenderDevice& dev = s.renderer->device();
    // The same triangles as the renderer's last frame, copied into one array and drawn with the
    // sprite's texture.
    s.renderer->RenderFrame();
    const int calls = s.renderer->drawCalls();
    Anchor a;
    a.texture = dev.TextureFor(s.sprite->texture());
    const DrawList& list = s.renderer->drawList();
    a.vertices = list.vertices();
    for (const DrawList::Batch& b : list.batches())
        if (b.kind == DrawList::Batch::Kind::Triangles)
            a.indices.insert(a.indices.end(), list.indices().begin() + b.firstIndex,
                             list.indices().begin() + b.firstIndex + b.indexCount);
    const int triangles = static_cast<int>(a.indices.size() / 3);
    SDL_Renderer* r = dev.sdl();
    auto subject = [&] {
        for (int f = 0; f < 20; ++f) s.renderer->RenderFrame();
    };
    auto anchor = [&] {
        for (int f = 0; f < 20; ++f) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, a.texture, a.vertices.data(), static_cast<int>(a.vertices.size()),
                               a.indices.data(), static_cast<int>(a.indices.size()));
        }
    };
    auto [ts, ta] = bench::Pair(7, subject, anchor);
    std::printf(
        "hall frame: %d image quads and 120 labels, %d triangles; renderer %.2f ms, one "
        "call %.2f ms (%s)\n",
        s.quads, triangles, ts * 1000 / 20, ta * 1000 / 20, dev.driverName());
    std::printf("info render_hall_draw_calls_per_frame: %d\n", calls);
    bench::Goal("render_hall_frame_vs_one_geometry_call", ts / ta, "x", bench::Rel::AtMost, 1.3);
}

void GlyphGoal() {
    Engine engine{Screen()};
    engine.console().SetPrintEnabled(false);
    FrameRenderer* renderer = FrameRenderer::Ensure(engine);
    if (!renderer || !Font::Default()) {
        bench::Failed("render_cjk_glyph_frame_allocations", "allocations", bench::Rel::AtMost, 0);
        return;
    }
    auto canvas = GameObject::CreateUI("Canvas", engine);
    canvas->AddComponent<Canvas>();
    // 100 lines of 100 glyphs from a 500-character span of common CJK ideographs.
    std::vector<std::shared_ptr<Text>> texts;
    int glyphs = 0;
    for (int line = 0; line < 100; ++line) {
        std::string s;
        for (int i = 0; i < 100; ++i) {
            const char32_t cp = 0x4E00 + static_cast<char32_t>((line * 37 + i * 11) % 500);
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
        glyphs += 100;
        auto go = GameObject::CreateUI("Line", engine);
        go->transform()->SetParent(canvas->transform(), false);
        go->rectTransform()->setAnchoredPosition({0, -355 + line * 7.2f});
        go->rectTransform()->setSizeDelta({1280, 12});
        auto t = go->AddComponent<Text>();
        t->setFontSize(12);
        t->setHorizontalOverflow(HorizontalWrapMode::Overflow);
        t->setText(s);
        texts.push_back(t);
    }
    auto frame = [&] {
        for (auto& t : texts) t->SetVerticesDirty();
        engine.Step(1.f / 60);
    };
    for (int i = 0; i < 5; ++i) frame();  // warm-up: the glyphs reach the atlas
    const long before = g_allocs.load();
    const int frames = 30;
    const double secs = bench::Seconds([&] {
        for (int i = 0; i < frames; ++i) frame();
    });
    const double perFrame = static_cast<double>(g_allocs.load() - before) / frames;
    std::printf("%d CJK glyphs laid out and drawn: %.2f ms a frame\n", glyphs,
                secs * 1000 / frames);
    bench::Goal("render_cjk_glyph_frame_allocations", perFrame, "allocations", bench::Rel::AtMost,
                0);
}

}  // namespace

int main() {
    HallGoal();
    GlyphGoal();
    return 0;
}
