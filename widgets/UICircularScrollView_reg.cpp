// The pooled list's script and template surface, under its namespace's dotted name.
#include "engine/reflect/ClassBuilder.h"
#include "widgets/UICircularScrollView.h"

namespace lumora {

using CircularScrollView::UICircularScrollView;
using engine::ClassRegistrar;
using engine::EnumRegistrar;
using Fn = UICircularScrollView::Fn;

// Runs within RegisterWidgetsLayer, after the scripting and resources layers. The quoted strings
// are the names scripts and templates use, so renaming a C++ member leaves them working while
// changing a string does not. The dotted prefix keeps the C++ namespace as part of each public
// name.
void RegisterUICircularScrollViewClasses() {
    // The names stand for plain integers, and m_Direction below holds one of them: 0 scrolls
    // horizontally, 1 vertically. Renumbering here would change the meaning of values already
    // stored in templates.
    EnumRegistrar direction{"CircularScrollView.e_Direction",
                            {{"Horizontal", 0}, {"Vertical", 1}},
                            "The scroll axis of a pooled list"};
    ClassRegistrar<UICircularScrollView> view{
        "CircularScrollView.UICircularScrollView", [](auto& c) {
            using V = UICircularScrollView;
            c.Base("MonoBehaviour")
                .Doc("A pooled list: objects only for the cells in view, filled by a callback");
            c.Constructor().Doc("A new pooled list, for AddComponent");
            c.Field("m_PointingFirstArrow", &V::m_PointingFirstArrow)
                .Doc("Shown while content lies before the view");
            c.Field("m_PointingEndArrow", &V::m_PointingEndArrow)
                .Doc("Shown while content lies after the view");
            c.Field("m_Direction", &V::m_Direction).Doc("The scroll axis, an e_Direction value");
            c.Field("m_IsShowArrow", &V::m_IsShowArrow)
                .Doc("Stored; the arrows follow the content");
            c.Field("m_Row", &V::m_Row).Doc("Cells per row (vertical) or column (horizontal)");
            c.Field("m_Spacing", &V::m_Spacing).Doc("Gap between cells");
            c.Field("m_CellObject", &V::m_CellObject)
                .Doc("The cell template (else the content's first child)");
            c.Field("m_IsClearList", &V::m_IsClearList).Doc("ShowList re-binds every cell");
            // Init is overloaded, so a bare &V::Init would be ambiguous. Each static_cast picks
            // one signature, and the three entries share one script name, told apart by having
            // one, two or three callbacks.
            c.Method("Init", static_cast<void (V::*)(Fn)>(&V::Init))
                .Doc("Sets the fill callback (cell object, 1-based index); sets up once",
                     {"callBack"});
            c.Method("Init", static_cast<void (V::*)(Fn, Fn)>(&V::Init))
                .Doc("", {"callBack", "onClickCallBack"});
            c.Method("Init", static_cast<void (V::*)(Fn, Fn, Fn)>(&V::Init))
                .Doc("", {"callBack", "onClickCallBack", "onButtonClickCallBack"});
            c.Method("ShowList", static_cast<void (V::*)(int)>(&V::ShowList))
                .Doc("Shows a list of num cells", {"num"});
            // Overloaded on the argument's type rather than the count: a number goes to the int
            // version above, a string comes here.
            c.Method("ShowList", static_cast<void (V::*)(const std::string&)>(&V::ShowList))
                .Doc("Accepted and ignored", {"text"});
            c.Method("UpdateList", &V::UpdateList)
                .Doc("Calls the fill callback for every cell in view");
            c.Method("UpdateCell", &V::UpdateCell)
                .Doc("Calls the fill callback for one cell (1-based)", {"index"});
            c.Method("UpdateSize", &V::UpdateSize).Doc("Re-reads the viewport size");
            c.Method("DisposeAll", &V::DisposeAll).Doc("Drops the callbacks");
            // This entry and the next two bind real members of the view, unlike the drag entries
            // after them, which bind empty lambdas.
            c.Method("OnClickCell", &V::OnClickCell).Doc("Does nothing", {"cell"});
            c.Method("OnClickExpand", &V::OnClickExpand).Doc("Does nothing", {"cell"});
            c.Method("SetToPageIndex", &V::SetToPageIndex).Doc("Does nothing", {"index"});
            // The drag entries take the event as a generic Value and never look at it, so this
            // registration needs no event data type. They keep the three names callable from
            // scripts.
            c.Method("OnBeginDrag", [](V&, const engine::Value&) {
             }).Doc("Does nothing", {"eventData"});
            c.Method("OnDrag", [](V&, const engine::Value&) {}).Doc("Does nothing", {"eventData"});
            c.Method("OnEndDrag", [](V&, const engine::Value&) {
             }).Doc("Does nothing", {"eventData"});
        }};
}

}  // namespace lumora
