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

// Most settings are plain fields that Update and the drag handlers read as they run, so a script's
// change is picked up without a setter. The enum numbers repeat the C++ values by hand and must
// match them: Update adds the LoopDirType number straight to the index.
void RegisterNewCarouselImageClasses() {
    EnumRegistrar axis{
        "AxisType", {{"Horizontal", 0}, {"Vertical", 1}}, "The axis a carousel moves along"};
    EnumRegistrar loop{"LoopDirType",
                       {{"RightOrUp", -1}, {"LeftOrDown", 1}},
                       "The step auto-play adds to the index"};
    ClassRegistrar<NewCarouselImage> carousel{
        "NewCarouselImage", [](auto& c) {
            using C = NewCarouselImage;
            c.Base("MonoBehaviour")
                .Doc("An endless strip of cells that snaps to a cell and can page by itself");
            c.Constructor().Doc("A new carousel, for AddComponent");
            // Writing the size or spacing moves no cell by itself, though the pitch used for
            // recycling and paging changes at once. Call resizeChildren afterwards to lay the
            // strip out again.
            c.Field("mCellSize", &C::mCellSize).Doc("The size of every cell");
            c.Field("mSpacing", &C::mSpacing).Doc("The gap between cells");
            c.Field("MMoveAxisType", &C::MMoveAxisType).Doc("The axis, an AxisType value");
            c.Field("mLoopDirType", &C::mLoopDirType).Doc("Auto-play's step, a LoopDirType value");
            // Values below 1 count as 1. At 60 frames a second the default of 150 takes 2.5
            // seconds.
            c.Field("mTweenStepNum", &C::mTweenStepNum).Doc("Frames a snap or a page move takes");
            c.Field("mAutoLoop", &C::mAutoLoop).Doc("Auto-play on");
            c.Field("CalcDeltaPos", &C::CalcDeltaPos).Doc("A release snaps or pages");
            c.Field("mDrag", &C::mDrag).Doc("The user may drag");
            c.Field("mLoopSpaceTime", &C::mLoopSpaceTime).Doc("Seconds between auto-play steps");
            // Looked up once, in Awake; a name written later does not change the canvas in use.
            c.Field("CanvasName", &C::CanvasName)
                .Doc("Name of the object whose canvas converts raw pointer positions");
            c.Field("parentScrollView", &C::parentScrollView)
                .Doc("An enclosing scroll view that also gets the drags");
            // The listener's lambda holds the script function, keeping it alive as long as the
            // listener, and checks IsValid before each call. Removal ignores which function it is
            // given and clears all listeners.
            c.Event(
                 "mOnIndexChange",
                 [](C& s, const Fn& f) {
                     if (!f) return;
                     s.mOnIndexChange().AddListener([f](int i) {
                         if (f->IsValid()) f->Call({engine::Value(i)});
                     });
                 },
                 [](C& s, const Fn&) { s.mOnIndexChange().RemoveAllListeners(); })
                .Doc("Called with the new front index");
            // Read-only: a script changes the index through MoveToIndex, and the value follows as
            // Update moves the cells.
            c.Property("CurrentIndex", &C::CurrentIndex).Doc("The front index");
            c.Property("CellCount", &C::CellCount).Doc("The number of cells");
            c.Method("resizeChildren", &C::resizeChildren)
                .Doc("Lays every cell out from the origin");
            c.Method("AddChild", &C::AddChild).Doc("Appends a cell", {"t"});
            c.Method("MoveToIndex", &C::MoveToIndex).Doc("Moves to an index", {"ind"});
            // Calling this also refreshes the cached answer that decides whether drags are
            // accepted.
            c.Method("ContentIsLongerThanRect", &C::ContentIsLongerThanRect)
                .Doc("Whether the cells are longer than the view");
            c.Method("EnsureListCanAdjust", &C::EnsureListCanAdjust)
                .Doc("Not dragged and longer than the view");
            c.Method("GetBoundaryState", &C::GetBoundaryState)
                .Doc("-1: a gap at the start, 1: at the end, 0: none");
            c.Method("CalcCorrectDeltaPos", &C::CalcCorrectDeltaPos)
                .Doc("The position of the cell nearest the origin");
            // The handlers take a reference, so these three wrappers accept a pointer and ignore a
            // null event.
            c.Method("OnBeginDrag", [](C& s, engine::PointerEventData* e) {
                 if (e) s.OnBeginDrag(*e);
             }).Doc("A drag starts", {"eventData"});
            c.Method("OnDrag", [](C& s, engine::PointerEventData* e) {
                 if (e) s.OnDrag(*e);
             }).Doc("The pointer moved in a drag", {"eventData"});
            c.Method("OnEndDrag", [](C& s, engine::PointerEventData* e) {
                 if (e) s.OnEndDrag(*e);
             }).Doc("A drag ends", {"eventData"});
        }};
}

}  // namespace lumora
