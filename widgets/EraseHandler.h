#pragma once

#include <functional>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/events/EventInterfaces.h"

namespace lumora::engine {
class Camera;
class RawImage;
class Texture2D;
}  // namespace lumora::engine

namespace lumora {

// A scratch-off card: the raw image on the object is the cover, and pointer presses and drags
// wipe discs of it away; once enough is gone the whole cover disappears and the callback runs.
class EraseHandler : public engine::MonoBehaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    const char* TypeName() const override { return "EraseHandler"; }
    std::function<void()> eraseFinishEvent;
    int brushRadius = 50;
    float finishPercent = 0.9f;
    float drawOffset = 10;
    bool isFinish = false;
    std::shared_ptr<engine::RawImage> eraseImage;
    std::shared_ptr<engine::Texture2D> eraseTexture;
    int textureWidth = 0, textureHeight = 0;
    float textureLength = 0;
    float eraseLength = 0;
    engine::Camera* mainCamera = nullptr;
    engine::Vector2 tempEventPoint, tempLastPoint;
    engine::Vector3 tempWorldPoint, tempLocalPoint;
    int pixelPos[2] = {0, 0};
    float tempPercent = 0;

    void Awake() override;
    // Takes a working copy of the cover; false (logged) when the cover cannot be read.
    bool Init();
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void EraseAt(engine::Vector2 screenPoint);

    // Rounds to two decimals, halves to even.
    static float RoundPercent(float v);

private:
    void Refresh();
};

}  // namespace lumora
