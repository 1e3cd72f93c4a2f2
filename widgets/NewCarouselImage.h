#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/events/EventInterfaces.h"

namespace lumora::engine {
class Canvas;
class ScrollRect;
}  // namespace lumora::engine

namespace lumora {

enum class AxisType { Horizontal = 0, Vertical = 1 };
// Added to the index by auto-play: a step.
enum class LoopDirType { RightOrUp = -1, LeftOrDown = 1 };

// An endless strip of equal cells (the children of its own rectangle) that the user drags along
// one axis and that snaps to a cell on release; it can page by itself at an interval, reports
// the front index, and hands its drags on to an enclosing scroll view. Cells are recycled: when
// a gap opens at one end, the cell at the other end moves across.
class NewCarouselImage : public engine::MonoBehaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    using IndexEvent = engine::UIEvent<int>;

    NewCarouselImage() = default;
    NewCarouselImage(const NewCarouselImage& o);
    const char* TypeName() const override { return "NewCarouselImage"; }

    engine::Vector2 mCellSize{100, 100};
    engine::Vector2 mSpacing;
    AxisType MMoveAxisType = AxisType::Horizontal;
    LoopDirType mLoopDirType = LoopDirType::LeftOrDown;
    int mTweenStepNum = 150;
    bool mAutoLoop = false;
    bool CalcDeltaPos = true;
    bool mDrag = true;
    float mLoopSpaceTime = 1.0f;
    IndexEvent& mOnIndexChange() { return m_onIndexChange; }
    std::string CanvasName = "Canvas";
    std::shared_ptr<engine::ScrollRect> parentScrollView;

    engine::RectTransform* viewRectTran = nullptr;
    std::weak_ptr<engine::GameObject> header;
    engine::Canvas* canvas = nullptr;
    bool m_Dragging = false;
    bool m_IsNormalizing = false;
    engine::Vector2 m_CurrentPos;
    int m_currentStep = 0;
    engine::Vector2 m_PrePos;
    float Mouse = 0;
    engine::Vector2 InputVec;
    int m_index = 0, m_preIndex = 0;
    bool contentCheckCache = true;
    float currTimeDelta = 0;

    int CurrentIndex() const { return m_index; }
    int CellCount() const;

    void resizeChildren();
    void AddChild(engine::RectTransform* t);
    void MoveToIndex(int ind);
    bool ContentIsLongerThanRect();
    bool EnsureListCanAdjust() { return !m_Dragging && ContentIsLongerThanRect(); }
    int GetBoundaryState() const;
    engine::Vector2 CalcCorrectDeltaPos() const;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override { resizeChildren(); }
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    int Axis() const { return MMoveAxisType == AxisType::Horizontal ? 0 : 1; }
    float Pitch() const { return mCellSize[Axis()] + mSpacing[Axis()]; }
    engine::Vector2 PitchVector() const;
    void LoopCell(int dir);
    void MoveCells(engine::Vector2 by);
    void StopAnimation();
    bool Accepts(const engine::PointerEventData& e) const;
    // The raw pointer in the canvas's local space; false when there is none (no touch).
    bool RawPointer(engine::Vector2& out) const;

    IndexEvent m_onIndexChange;
};

}  // namespace lumora
