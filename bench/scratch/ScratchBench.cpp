// A scratch-off card: a 1,000-point drag over a 1024x1024 cover through the EraseHandler, with
// the frame's upload of the cover (the renderer's refresh of its drawing copy) after every
// frame's points, against a plain loop clearing the same disc pixels of the same image.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/events/EventData.h"
#include "support/Bench.h"
#include "widgets/EraseHandler.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

constexpr int kSize = 1024;
constexpr int kPoints = 1000;
constexpr float kStep = 12;  // past the handler's 10-pixel drag threshold, so every point erases

PlatformProfile Screen() {
    PlatformProfile p;
    p.screenWidth = kSize;
    p.screenHeight = kSize;
    return p;
}

// Rows 100 pixels apart, walked back and forth 12 pixels at a time.
std::vector<Vector2> DragPath() {
    std::vector<Vector2> pts;
    float x = 40, y = 60, dir = 1;
    while (static_cast<int>(pts.size()) < kPoints) {
        pts.push_back({x, y});
        x += dir * kStep;
        if (x > kSize - 40 || x < 40) {
            dir = -dir;
            x += dir * kStep;
            y += 100;
            if (y > kSize - 40) y = 60;
        }
    }
    return pts;
}

std::shared_ptr<Texture2D> Cover() {
    auto t = std::make_shared<Texture2D>(kSize, kSize);
    uint8_t* px = t->rawData();
    for (size_t i = 0; i < static_cast<size_t>(kSize) * kSize; ++i) {
        px[i * 4 + 0] = 180;
        px[i * 4 + 1] = 180;
        px[i * 4 + 2] = 190;
        px[i * 4 + 3] = 255;
    }
    t->Touch();
    return t;
}

struct Card {
    Engine engine{Screen()};
    std::shared_ptr<Texture2D> cover = Cover();
    std::shared_ptr<EraseHandler> eraser;
    RenderDevice* device = nullptr;

    Card() {
        engine.console().SetPrintEnabled(false);
        auto canvas = GameObject::CreateUI("Canvas", engine);
        canvas->AddComponent<Canvas>();
        auto go = GameObject::CreateUI("Card", engine);
        go->transform()->SetParent(canvas->transform(), false);
        go->rectTransform()->setSizeDelta({kSize, kSize});
        go->AddComponent<RawImage>()->setTexture(cover);
        eraser = go->AddComponent<EraseHandler>();
        eraser->finishPercent = 2;  // never finishes, so every point of every run erases
        engine.RunFrames(2);
        // Made after the layout frames: the measurement uploads through the device by hand and
        // draws nothing.
        if (FrameRenderer* r = FrameRenderer::Ensure(engine)) device = &r->device();
    }
    // A fresh working copy, already on the device, outside the timing.
    bool Reset() {
        go()->GetComponent<RawImage>()->setTexture(cover);
        if (!eraser->Init() || !device) return false;
        device->TextureFor(eraser->eraseTexture);
        return true;
    }
    GameObject* go() { return eraser->gameObject(); }
    // Press, drag, release; `perFrame` points reach the handler between two uploads.
    void Drag(const std::vector<Vector2>& path, int perFrame) {
        PointerEventData e;
        for (size_t i = 0; i < path.size(); ++i) {
            e.position = path[i];
            if (i == 0)
                eraser->OnPointerDown(e);
            else if (i + 1 == path.size())
                eraser->OnPointerUp(e);
            else
                eraser->OnDrag(e);
            if ((i + 1) % static_cast<size_t>(perFrame) == 0 || i + 1 == path.size())
                device->TextureFor(eraser->eraseTexture);
        }
    }
};

// The same discs cleared in a copy of the same pixels, counting what was cleared.
struct Plain {
    std::vector<uint8_t> pixels;
    long cleared = 0;
    void Reset(const Texture2D& cover) {
        pixels = cover.GetRawTextureData();
        cleared = 0;
    }
    void Drag(const std::vector<Vector2>& path, int r) {
        for (Vector2 p : path) {
            const int cx = static_cast<int>(p.x - kSize / 2) + kSize / 2;
            const int cy = static_cast<int>(p.y - kSize / 2) + kSize / 2;
            if (cx < 0 || cx >= kSize || cy < 0 || cy >= kSize) continue;
            for (int dy = -r; dy <= r; ++dy) {
                const int y = cy + dy;
                if (y < 0 || y >= kSize) continue;
                for (int dx = -r; dx <= r; ++dx) {
                    const int x = cx + dx;
                    if (dx * dx + dy * dy > r * r || x < 0 || x >= kSize) continue;
                    uint8_t& a = pixels[(static_cast<size_t>(y) * kSize + x) * 4 + 3];
                    if (a == 0) continue;
                    a = 0;
                    ++cleared;
                }
            }
        }
    }
};

}  // namespace

int main() {
    const std::vector<Vector2> path = DragPath();
    Card card;
    Plain plain;
    if (!card.device || !card.Reset()) {
        std::fprintf(stderr, "setup failed: no renderer or the cover does not initialise\n");
        bench::Failed("scratch_1000_points", "x", bench::Rel::AtMost, 1.5);
        return 1;
    }
    // 10 points a frame: a quick swipe; then one point a frame, the slowest a drag arrives.
    for (int perFrame : {10, 1}) {
        double subject = 1e30, anchor = 1e30;
        for (int run = 0; run < 7; ++run) {
            card.Reset();
            subject = std::min(subject, bench::Seconds([&] { card.Drag(path, perFrame); }));
            plain.Reset(*card.cover);
            anchor = std::min(anchor,
                              bench::Seconds([&] { plain.Drag(path, card.eraser->brushRadius); }));
        }
        if (static_cast<long>(card.eraser->eraseLength) != plain.cleared) {
            std::fprintf(stderr, "the handler erased %.0f pixels, the plain loop %ld\n",
                         card.eraser->eraseLength, plain.cleared);
            bench::Failed("scratch_1000_points", "x", bench::Rel::AtMost, 1.5);
            return 1;
        }
        std::printf(
            "%d points, %d a frame, %ld pixels cleared: handler %.2f ms, plain loop %.2f ms\n",
            kPoints, perFrame, plain.cleared, subject * 1e3, anchor * 1e3);
        if (perFrame == 10)
            bench::Goal("scratch_1000_points", subject / anchor, "x", bench::Rel::AtMost, 1.5);
        else
            std::printf("info: one point a frame %.2fx\n", subject / anchor);
    }
    return 0;
}
