/*
 * Each frame Process reads the touches or the mouse, raycasts the point against the scene trees,
 * and sends enter, press, drag and release events in that order, then the key events of the
 * selected object. Collector walks the trees and gathers hits, RaycastAll sorts them topmost
 * first, and HitObject takes the front one. What must last between frames sits in one Pointer per
 * finger or mouse button, kept in m_pointers until OnDisable. OnEnable adds the frame hook that
 * runs Process and OnDisable removes it.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace lumora::engine {

namespace {
// Negative ids keep the buttons apart from non-negative finger ids in m_pointers.
// IsPointerOverGameObject defaults to -1, the left button.
constexpr int kMousePointerIds[3] = {-1, -2, -3};  // left, right, middle
constexpr int kTouchIdBase = 0;                    // touches use their finger ids

std::shared_ptr<GameObject> Shared(GameObject* go) {
    return go ? go->shared() : nullptr;
}

// A control that takes no input now (its own setting or a canvas group's) is not selected.
bool Selects(GameObject* go) {
    // An object without a Selectable passes, so a plain select handler can still be selected.
    auto s = go->GetComponent<Selectable>();
    return !s || s->IsInteractable();
}

// State of one walk down from a root object. The list in out belongs to the caller and is shared
// by the walks of all roots, while depth starts again at 0 for each.
struct Collector {
    Vector2 point;
    std::vector<RaycastResult>& out;
    int depth = 0;

    // Walks a whole scene tree. Graphics count only below a screen-space canvas; the canvas
    // may sit anywhere (under plain holder objects too). A nested canvas that overrides
    // sorting sorts by its own order, any other inherits the order of the canvas above it.
    // Below a canvas group that does not block raycasts pointers pass through every graphic.
    void Visit(GameObject* go, const Canvas* inside, const Camera* camera, int sortingOrder,
               bool clipped, bool passThrough) {
        if (!go->activeInHierarchy()) return;
        // Example: a parent group that does not block makes passThrough true; a group below it
        // that ignores parent groups and blocks gives (true && false) || false, so its graphics
        // catch pointers again.
        for (const auto& comp : go->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(comp.get());
                g && g->isActiveAndEnabled())
                passThrough = (passThrough && !g->ignoreParentGroups()) || !g->blocksRaycasts();
        if (auto c = go->GetComponent<Canvas>()) {
            if (!inside) {
                // The outermost canvas decides the render mode and the event camera of
                // everything below it.
                if (c->renderMode == RenderMode::WorldSpace) return;
                // Order and camera are by-value parameters, so a change here reaches this object's
                // descendants but not its siblings.
                sortingOrder = c->sortingOrder;
                camera = c->eventCamera();
            } else if (c->overrideSorting) {
                sortingOrder = c->sortingOrder;
            }
            // From here down inside is non-null, so a nested canvas can change the order but not
            // the camera.
            inside = c.get();
        }
        if (inside) {
            // A mask that misses the point clips its own object and the whole subtree; the ||
            // keeps a deeper mask from undoing that.
            if (auto m = go->GetComponent<RectMask2D>())
                clipped = clipped || !m->IsRaycastLocationValid(point, camera);
            if (!clipped && !passThrough) {
                if (auto g = go->GetComponent<Graphic>(); g && g->Raycast(point, camera))
                    out.push_back({go, g.get(), sortingOrder, depth});
            }
            // Numbers objects parent first, whether hit or not: canvas 0, panel 1, the panel's
            // button 2, the next panel 3. A higher number is therefore later in the tree.
            ++depth;
        }
        for (const auto& child : go->transform()->children())
            Visit(child.get(), inside, camera, sortingOrder, clipped, passThrough);
    }
};
}  // namespace

void EventSystem::OnEnable() {
    engine().SetEventSystem(this);
    // The flag keeps a repeated enable from adding a second hook, which would process the same
    // input twice a frame. The hook captures this, so it must be removed before the object goes
    // away.
    if (!m_hooked) {
        m_hook = engine().AddFrameHook(FramePhase::Input, [this] { Process(); });
        m_hooked = true;
    }
}

void EventSystem::OnDisable() {
    if (m_hooked) {
        engine().RemoveFrameHook(m_hook);
        m_hooked = false;
    }
    // Another event system may have registered since; its registration is left alone.
    if (engine().eventSystem() == this) engine().SetEventSystem(nullptr);
    // No exit, release or deselect event is sent here; a later enable starts with fresh pointers
    // and no selection.
    m_pointers.clear();
    m_selected.reset();
}

void EventSystem::SetSelectedGameObject(const std::shared_ptr<GameObject>& go) {
    if (go == m_selected) return;
    // Event data are objects scripts may hold on to: they live in shared_ptrs.
    auto ev = std::make_shared<BaseEventData>();
    BaseEventData& e = *ev;
    // The selection is emptied before the handlers run, so OnDeselect sees no current selection
    // and an empty selectedObject. The local reference keeps the old object alive meanwhile.
    if (auto old = m_selected) {
        m_selected.reset();
        ExecuteEvents::Execute<IDeselectHandler>(old.get(),
                                                 [&](IDeselectHandler& h) { h.OnDeselect(e); });
    }
    m_selected = go;
    e.selectedObject = go;
    if (go)
        ExecuteEvents::Execute<ISelectHandler>(go.get(), [&](ISelectHandler& h) { h.OnSelect(e); });
}

// Looks up without creating, so an unknown id answers false. Process updates pointerEnter for
// fingers and the left button only, not for -2 and -3.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.data->pointerEnter != nullptr;
}

void EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
    out.clear();
    Engine& e = engine();
    auto visitScene = [&](const Scene& s) {
        for (const auto& root : s.GetRootGameObjects()) {
            Collector c{point, out};
            c.Visit(root.get(), nullptr, nullptr, 0, false, false);
        }
    };
    visitScene(e.persistentScene());
    for (int i = 0; i < e.sceneCount(); ++i)
        if (Scene* s = e.GetSceneAt(i)) visitScene(*s);
    // Topmost first: the higher canvas order, then what is drawn later in the tree.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // Example as (order, depth): (0, 3), (5, 2), (0, 7) becomes (5, 2), (0, 7), (0, 3). Hits
        // from different roots can tie on both values, and the stable sort then keeps their
        // visiting order.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

GameObject* EventSystem::HitObject(Vector2 point) {
    RaycastAll(point, m_hits);
    return m_hits.empty() ? nullptr : m_hits.front().gameObject;
}

// A new id gets fresh event data and its pointerId once; later calls return the same entry. Map
// references survive further insertions, but not the clear in OnDisable.
EventSystem::Pointer& EventSystem::GetPointer(int id) {
    auto [it, inserted] = m_pointers.try_emplace(id);
    if (inserted) it->second.data->pointerId = id;
    return it->second;
}

void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
    GameObject* old = e.pointerEnter.get();
    if (old == newEnter) return;
    // Exit every object from the old one up to (not including) the common ancestor, then enter
    // every object from the new one up to it.
    GameObject* common = nullptr;
    // The walk starts at the old object itself, so the first match is the nearest common ancestor.
    // Moving from Panel/A/Label to Panel/B exits Label and A and enters B, while Panel gets
    // neither event. Moving from a parent to its child only enters the child.
    if (old && newEnter) {
        for (Transform* a = old->transform(); a && !common; a = a->parent())
            for (Transform* b = newEnter->transform(); b; b = b->parent())
                if (a == b) {
                    common = a->gameObject();
                    break;
                }
    }
    // Holds the old object while its exit handlers run and pointerEnter is replaced; old is only a
    // raw pointer.
    auto keepOld = e.pointerEnter;
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common;
         t = t->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(
            t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    // Switched between the two loops: exit handlers still read the old object here, enter handlers
    // the new one.
    e.pointerEnter = Shared(newEnter);
    for (Transform* t = newEnter ? newEnter->transform() : nullptr; t && t->gameObject() != common;
         t = t->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(
            t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

// Handles the two ends of a press. Process calls it once for down and once for up, with
// ProcessDrag in between, so a press and release in one frame still run in order.
void EventSystem::ProcessPress(Pointer& p, GameObject* over, bool down, bool up) {
    PointerEventData& e = *p.data;
    const float now = engine().time().unscaledTime();
    if (down) {
        e.eligibleForClick = true;
        e.delta = {};
        e.dragging = false;
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        // A press elsewhere than the selection clears it.
        GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
        // Compares the nearest select handler, not the hit object, so pressing a label inside the
        // selected button keeps the selection. A press over nothing yields null and clears it.
        if (selectHandler != m_selected.get()) SetSelectedGameObject(nullptr);

        GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        // With no down handler on the way up, the nearest click handler takes the press, so a
        // control that handles only clicks can still be clicked on release.
        if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // clickTime moves with every press, so the gap is measured from the previous one. With the
        // default 0.3, completed presses on one object at 1.0, 1.2 and 1.4 seconds count 1, 2, 3.
        if (pressed && pressed == e.lastPress.get() && now - e.clickTime < doubleClickTime)
            ++e.clickCount;
        else
            e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = Shared(pressed);
        e.rawPointerPress = Shared(over);
        // Searched from the hit object separately from the press, so a button can take the press
        // while a list around it becomes the drag target.
        e.pointerDrag = Shared(ExecuteEvents::GetEventHandler<IDragHandler>(over));
        if (e.pointerDrag)
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                e.pointerDrag.get(),
                [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
        if (pressed && ExecuteEvents::HasHandler<ISelectHandler>(pressed) && Selects(pressed))
            SetSelectedGameObject(Shared(pressed));
        p.pressed = true;
    }
    // A release without a recorded press is ignored.
    if (up && p.pressed) {
        auto press = e.pointerPress;
        if (press)
            ExecuteEvents::Execute<IPointerUpHandler>(
                press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // The release must lead up to the object that took the press: sliding from a button onto
        // its own label still clicks, sliding off it does not.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        if (press && press.get() == clickHandler && e.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(
                press.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        // Drop goes to whatever lies under the pointer and comes before OnEndDrag; both run while
        // pointerDrag is still set.
        if (e.pointerDrag && e.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(over,
                                                          [&](IDropHandler& h) { h.OnDrop(e); });
        if (e.pointerDrag && e.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(),
                                                    [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        e.eligibleForClick = false;
        // Remembered for the click count of the next press.
        e.lastPress = press;
        e.pointerPress.reset();
        e.rawPointerPress.reset();
        e.pointerDrag.reset();
        e.dragging = false;
        p.pressed = false;
    }
}

void EventSystem::ProcessDrag(Pointer& p) {
    PointerEventData& e = *p.data;
    if (!p.pressed || !e.pointerDrag) return;
    if (!e.dragging) {
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag; (6, 7) gives 85 and does not.
        float threshold = static_cast<float>(pixelDragThreshold);
        bool past = (e.pressPosition - e.position).sqrMagnitude() >= threshold * threshold;
        // Each press sets useDragThreshold to true before OnInitializePotentialDrag runs, so a
        // handler there can clear it to start dragging without the distance.
        if (e.useDragThreshold && !past) return;
        ExecuteEvents::Execute<IBeginDragHandler>(e.pointerDrag.get(),
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    if (e.dragging && e.IsPointerMoving()) {
        // Once dragging, the press no longer counts as a click.
        if (e.pointerPress && e.pointerPress != e.pointerDrag) {
            // Runs when the press and the drag belong to different objects, such as a button in a
            // dragged list. Clearing pointerPress afterwards prevents a second up event at
            // release.
            ExecuteEvents::Execute<IPointerUpHandler>(
                e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress.reset();
            e.rawPointerPress.reset();
        }
        ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.get(),
                                             [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    Input& in = engine().input();

    // The mouse's simulated touch is left to the mouse branch, which knows hover and buttons.
    const bool fingers = std::any_of(in.touches().begin(), in.touches().end(),
                                     [](const Touch& t) { return !t.fromMouse; });
    // One real touch is enough to skip the mouse branch for the whole frame.
    if (fingers) {
        for (const Touch& t : in.touches()) {
            if (t.fromMouse) continue;
            Pointer& p = GetPointer(kTouchIdBase + t.fingerId);
            PointerEventData& e = *p.data;
            // On Began the stored position is left from this finger id's earlier touch, so the
            // difference would be a false jump.
            e.delta = t.phase == TouchPhase::Began ? Vector2{} : t.position - e.position;
            e.position = t.position;
            e.button = PointerEventData::InputButton::Left;
            bool down = t.phase == TouchPhase::Began;
            bool up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            GameObject* over = HitObject(e.position);
            HandleEnterExit(e, over);
            ProcessPress(p, over, down, false);
            if (!up) ProcessDrag(p);
            ProcessPress(p, over, false, up);
            // A lifted finger hovers over nothing. Its Pointer stays in the map, so lastPress and
            // clickTime can still count a double tap with the same finger id.
            if (up) HandleEnterExit(e, nullptr);
        }
    } else if (in.mousePresent) {
        Vector2 pos{in.mousePosition().x, in.mousePosition().y};
        // One raycast serves all three buttons and the scroll below.
        GameObject* over = HitObject(pos);
        for (int b = 0; b < 3; ++b) {
            Pointer& p = GetPointer(kMousePointerIds[b]);
            PointerEventData& e = *p.data;
            e.delta = pos - e.position;
            e.position = pos;
            e.button = static_cast<PointerEventData::InputButton>(b);
            if (b == 0) HandleEnterExit(e, over);  // hover belongs to the left pointer
            ProcessPress(p, over, in.GetMouseButtonDown(b), false);
            ProcessDrag(p);
            ProcessPress(p, over, false, in.GetMouseButtonUp(b));
        }
        Vector2 scroll = in.mouseScrollDelta();
        if (scroll.sqrMagnitude() > 0) {
            PointerEventData& e = *GetPointer(kMousePointerIds[0]).data;
            e.scrollDelta = scroll;
            ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
                over, [&](IScrollHandler& h) { h.OnScroll(e); });
            // Cleared after the event so that IsScrolling does not stay true in later frames.
            e.scrollDelta = {};
        }
    }
    // Comes after the pointers, so an object selected by a press in this frame already gets its
    // keys.
    ProcessKeys();
}

void EventSystem::ProcessKeys() {
    // Switching off sendNavigationEvents also stops OnUpdateSelected, not just move, submit and
    // cancel.
    if (!m_selected || !sendNavigationEvents) return;
    Input& in = engine().input();
    BaseEventData& e = *m_baseEvent;
    e.Reset();
    e.selectedObject = m_selected;
    // Later events of this pass also go to this target, even if a handler changes the selection.
    auto target = m_selected;  // kept alive while its handlers run
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        target.get(), [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(e); });
    AxisEventData& axis = *m_axisEvent;
    axis.Reset();
    axis.selectedObject = target;
    struct Dir {
        KeyCode key;
        MoveDirection dir;
        Vector2 v;
    } dirs[] = {{KeyCode::LeftArrow, MoveDirection::Left, {-1, 0}},
                {KeyCode::RightArrow, MoveDirection::Right, {1, 0}},
                {KeyCode::UpArrow, MoveDirection::Up, {0, 1}},
                {KeyCode::DownArrow, MoveDirection::Down, {0, -1}}};
    // Two arrows pressed in one frame send two moves, in table order.
    for (const auto& d : dirs) {
        if (!in.GetKeyDown(d.key)) continue;
        axis.moveDir = d.dir;
        axis.moveVector = d.v;
        ExecuteEvents::Execute<IMoveHandler>(target.get(),
                                             [&](IMoveHandler& h) { h.OnMove(axis); });
    }
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter))
        ExecuteEvents::Execute<ISubmitHandler>(target.get(),
                                               [&](ISubmitHandler& h) { h.OnSubmit(e); });
    if (in.GetKeyDown(KeyCode::Escape))
        ExecuteEvents::Execute<ICancelHandler>(target.get(),
                                               [&](ICancelHandler& h) { h.OnCancel(e); });
}

}  // namespace lumora::engine
