#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventData.h"

namespace lumora::engine {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;
};

// Turns the engine's pointer and key input into UI events: raycasts pointers against the
// graphics of screen-space canvases (topmost first), tracks enter and exit, press, click, drag
// (past the drag threshold), drop and scroll per pointer, and sends selection, move, submit and
// cancel to the selected object. Runs in the frame's input phase, before any Update.
class EventSystem : public UIBehaviour {
public:
    EventSystem() = default;
    const char* TypeName() const override { return "EventSystem"; }

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    float doubleClickTime = 0.3f;

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    void SetSelectedGameObject(const std::shared_ptr<GameObject>& go);
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Every graphic under the screen point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // One pass over the current input; the engine's input phase calls it each frame.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        std::shared_ptr<PointerEventData> data = std::make_shared<PointerEventData>();
        bool pressed = false;
    };
    Pointer& GetPointer(int id);
    void ProcessPress(Pointer& p, GameObject* over, bool down, bool up);
    void ProcessMove(Pointer& p, GameObject* over);
    void ProcessDrag(Pointer& p);
    void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
    void ProcessKeys();
    GameObject* HitObject(Vector2 screenPoint);
    void CollectGraphics();

    std::map<int, Pointer> m_pointers;
    std::shared_ptr<GameObject> m_selected;
    std::shared_ptr<BaseEventData> m_baseEvent = std::make_shared<BaseEventData>();
    std::shared_ptr<AxisEventData> m_axisEvent = std::make_shared<AxisEventData>();
    std::vector<RaycastResult> m_hits;        // reused every raycast
    std::vector<RaycastResult> m_candidates;  // reused every frame
    FrameHookId m_hook = 0;
    bool m_hooked = false;
};

}  // namespace lumora::engine
