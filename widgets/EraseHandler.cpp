/*
 * Wipes pixels of a cover image to transparent under the pointer and finishes once a large enough
 * share is gone. Awake finds the image and the camera; Init must then succeed before a touch has
 * any effect, since it makes the texture that is written to. The pointer handlers pass screen
 * points to EraseAt, which clears a disc and counts the pixels it wiped. Refresh turns that count
 * into a share and ends the card.
 */
#include "widgets/EraseHandler.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <string_view>

#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/events/EventData.h"

namespace lumora {

namespace {
constexpr std::string_view kPercentPrefix = "擦除百分比 : ";

// The console delivers a line only to its printer and its listeners; with neither there is no
// reader, and a drag should not pay for a line per point that nobody gets.
bool AnyoneReads(const engine::Console& console) {
    return console.printEnabled() || console.subscriberCount() > 0;
}
}  // namespace

void EraseHandler::Awake() {
    eraseImage = gameObject()->GetComponent<engine::RawImage>();
    mainCamera = engine::Camera::main(engine());
}

bool EraseHandler::Init() {
    eraseLength = 0;
    isFinish = false;
    std::shared_ptr<engine::Texture2D> cover = eraseImage ? eraseImage->texture() : nullptr;
    if (!cover || !cover->isReadable || cover->width() == 0 || cover->height() == 0) {
        engine().console().LogError("EraseHandler.Init on '" + gameObject()->name() +
                                    "': the cover is not a readable 2D texture");
        return false;
    }
    // Erasing writes to this copy, so the cover texture itself keeps its pixels.
    eraseTexture = std::make_shared<engine::Texture2D>(cover->width(), cover->height());
    eraseTexture->setName(cover->name() + " (erase)");
    eraseTexture->CopyPixels(*cover, 0, 0, cover->width(), cover->height(), 0, 0);
    textureWidth = eraseTexture->width();
    textureHeight = eraseTexture->height();
    engine().console().Log(std::to_string(textureWidth) + " - " + std::to_string(textureHeight));
    eraseImage->setTexture(eraseTexture);
    textureLength = static_cast<float>(textureWidth) * static_cast<float>(textureHeight);
    return true;
}

void EraseHandler::OnPointerDown(engine::PointerEventData& e) {
    if (isFinish) return;
    tempLastPoint = e.position;
    EraseAt(e.position);
}

void EraseHandler::OnDrag(engine::PointerEventData& e) {
    if (isFinish) return;
    tempEventPoint = e.position;
    // tempLastPoint moves only when a disc is drawn, so small moves add up until they reach
    // drawOffset. With 10, a move of (6, 8) gives 36 + 64 = 100 and just qualifies.
    if ((tempEventPoint - tempLastPoint).sqrMagnitude() >= drawOffset * drawOffset) {
        EraseAt(tempEventPoint);
        tempLastPoint = tempEventPoint;
    }
}

void EraseHandler::OnPointerUp(engine::PointerEventData& e) {
    if (isFinish) return;
    EraseAt(e.position);
}

void EraseHandler::EraseAt(engine::Vector2 screenPoint) {
    if (!eraseTexture) return;
    // Without a camera the canvas is an overlay, whose world space is screen pixels.
    tempWorldPoint = mainCamera ? mainCamera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0})
                                : engine::Vector3{screenPoint.x, screenPoint.y, 0};
    tempLocalPoint = transform()->InverseTransformPoint(tempWorldPoint);
    // Puts local (0, 0) at the texture's middle, one unit to a pixel: at width 200, a local x of
    // -30.7 truncates to -30 and becomes column 70.
    pixelPos[0] = static_cast<int>(tempLocalPoint.x) + textureWidth / 2;
    pixelPos[1] = static_cast<int>(tempLocalPoint.y) + textureHeight / 2;
    const int w = eraseTexture->width(), h = eraseTexture->height();
    // A disc whose centre is off the texture is dropped whole; one centred inside is clipped at
    // the edges by the loops.
    if (pixelPos[0] < 0 || pixelPos[0] >= w || pixelPos[1] < 0 || pixelPos[1] >= h) return;
    const int r = brushRadius;
    uint8_t* px = eraseTexture->rawData();
    for (int dy = -r; dy <= r; ++dy) {
        int y = pixelPos[1] + dy;
        if (y < 0 || y >= h) continue;
        for (int dx = -r; dx <= r; ++dx) {
            if (dx * dx + dy * dy > r * r) continue;
            int x = pixelPos[0] + dx;
            if (x < 0 || x >= w) continue;
            // Four bytes to a pixel with alpha last: at w = 100, pixel (5, 2) has its alpha at (2
            // * 100 + 5) * 4 + 3 = 823.
            uint8_t& a = px[(static_cast<size_t>(y) * w + x) * 4 + 3];
            // A pixel counts only when it is first wiped, so overlapping discs do not raise the
            // share twice.
            if (a == 0) continue;
            a = 0;
            eraseLength += 1;
        }
    }
    // The drawing copy refreshes once at the next draw, however many points came this frame,
    // and only the part the discs touched.
    eraseTexture->TouchRect(pixelPos[0] - r, pixelPos[1] - r, 2 * r + 1, 2 * r + 1);
    Refresh();
}

float EraseHandler::RoundPercent(float v) {
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0);
}

void EraseHandler::Refresh() {
    if (isFinish || textureLength <= 0) return;
    // A fraction, not a percentage, and rounded before the test below: with finishPercent at 0.9,
    // a share of 0.896 becomes 0.90 and already finishes.
    tempPercent = RoundPercent(eraseLength / textureLength);
    engine::Console& console = engine().console();
    if (AnyoneReads(console)) {
        char line[64];  // the prefix and a float's shortest form: no heap text per point
        kPercentPrefix.copy(line, kPercentPrefix.size());
        char* end = line + kPercentPrefix.size();
        // to_chars writes no terminating zero, so the text's length has to come from end.
        end = std::to_chars(end, line + sizeof line, tempPercent).ptr;
        console.Log(std::string_view(line, static_cast<size_t>(end - line)));
    }
    if (tempPercent < finishPercent) return;
    // Set before the callback runs, so a callback that clears the flag through Init is not
    // overruled afterwards.
    isFinish = true;
    if (eraseImage) eraseImage->setEnabled(false);
    if (eraseFinishEvent) {
        try {
            eraseFinishEvent();
        } catch (const std::exception& ex) {
            engine().console().LogError(std::string("EraseHandler finish callback: ") + ex.what());
        }
    }
}

}  // namespace lumora
