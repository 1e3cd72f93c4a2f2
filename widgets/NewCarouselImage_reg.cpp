// The carousel's script and template surface.
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/Value.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/events/EventData.h"
#include "widgets/NewCarouselImage.h"

namespace lumora {

using engine::ClassRegistrar;
using engine::EnumRegistrar;
using Fn = std::shared_ptr<engine::ScriptFunction>;

void RegisterNewCarouselImageClasses() {
    EnumRegistrar axis{"AxisType", {{"Horizontal", 0}, {"Vertical", 1}}};
    EnumRegistrar loop{"LoopDirType", {{"RightOrUp", -1}, {"LeftOrDown", 1}}};
    ClassRegistrar<NewCarouselImage> carousel{
        "NewCarouselImage", [](auto& c) {
            using C = NewCarouselImage;
            c.Base("MonoBehaviour");
            c.Constructor();
            c.Field("mCellSize", &C::mCellSize);
            c.Field("mSpacing", &C::mSpacing);
            c.Field("MMoveAxisType", &C::MMoveAxisType);
            c.Field("mLoopDirType", &C::mLoopDirType);
            c.Field("mTweenStepNum", &C::mTweenStepNum);
            c.Field("mAutoLoop", &C::mAutoLoop);
            c.Field("CalcDeltaPos", &C::CalcDeltaPos);
            c.Field("mDrag", &C::mDrag);
            c.Field("mLoopSpaceTime", &C::mLoopSpaceTime);
            c.Field("CanvasName", &C::CanvasName);
            c.Field("parentScrollView", &C::parentScrollView);
            c.Event(
                "mOnIndexChange",
                [](C& s, const Fn& f) {
                    if (!f) return;
                    s.mOnIndexChange().AddListener([f](int i) {
                        if (f->IsValid()) f->Call({engine::Value(i)});
                    });
                },
                [](C& s, const Fn&) { s.mOnIndexChange().RemoveAllListeners(); });
            c.Property("CurrentIndex", &C::CurrentIndex);
            c.Property("CellCount", &C::CellCount);
            c.Method("resizeChildren", &C::resizeChildren);
            c.Method("AddChild", &C::AddChild);
            c.Method("MoveToIndex", &C::MoveToIndex);
            c.Method("ContentIsLongerThanRect", &C::ContentIsLongerThanRect);
            c.Method("EnsureListCanAdjust", &C::EnsureListCanAdjust);
            c.Method("GetBoundaryState", &C::GetBoundaryState);
            c.Method("CalcCorrectDeltaPos", &C::CalcCorrectDeltaPos);
            c.Method("OnBeginDrag", [](C& s, engine::PointerEventData* e) {
                if (e) s.OnBeginDrag(*e);
            });
            c.Method("OnDrag", [](C& s, engine::PointerEventData* e) {
                if (e) s.OnDrag(*e);
            });
            c.Method("OnEndDrag", [](C& s, engine::PointerEventData* e) {
                if (e) s.OnEndDrag(*e);
            });
        }};
}

}  // namespace lumora
