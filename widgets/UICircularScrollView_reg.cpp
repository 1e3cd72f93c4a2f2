// The pooled list's script and template surface, under its namespace's dotted name.
#include "engine/reflect/ClassBuilder.h"
#include "widgets/UICircularScrollView.h"

namespace lumora {

using CircularScrollView::UICircularScrollView;
using engine::ClassRegistrar;
using engine::EnumRegistrar;
using Fn = UICircularScrollView::Fn;

void RegisterUICircularScrollViewClasses() {
    EnumRegistrar direction{"CircularScrollView.e_Direction", {{"Horizontal", 0}, {"Vertical", 1}}};
    ClassRegistrar<UICircularScrollView> view{
        "CircularScrollView.UICircularScrollView", [](auto& c) {
            using V = UICircularScrollView;
            c.Base("MonoBehaviour");
            c.Constructor();
            c.Field("m_PointingFirstArrow", &V::m_PointingFirstArrow);
            c.Field("m_PointingEndArrow", &V::m_PointingEndArrow);
            c.Field("m_Direction", &V::m_Direction);
            c.Field("m_IsShowArrow", &V::m_IsShowArrow);
            c.Field("m_Row", &V::m_Row);
            c.Field("m_Spacing", &V::m_Spacing);
            c.Field("m_CellObject", &V::m_CellObject);
            c.Field("m_IsClearList", &V::m_IsClearList);
            c.Method("Init", static_cast<void (V::*)(Fn)>(&V::Init));
            c.Method("Init", static_cast<void (V::*)(Fn, Fn)>(&V::Init));
            c.Method("Init", static_cast<void (V::*)(Fn, Fn, Fn)>(&V::Init));
            c.Method("ShowList", static_cast<void (V::*)(int)>(&V::ShowList));
            c.Method("ShowList", static_cast<void (V::*)(const std::string&)>(&V::ShowList));
            c.Method("UpdateList", &V::UpdateList);
            c.Method("UpdateCell", &V::UpdateCell);
            c.Method("UpdateSize", &V::UpdateSize);
            c.Method("DisposeAll", &V::DisposeAll);
            c.Method("OnClickCell", &V::OnClickCell);
            c.Method("OnClickExpand", &V::OnClickExpand);
            c.Method("SetToPageIndex", &V::SetToPageIndex);
            c.Method("OnBeginDrag", [](V&, const engine::Value&) {});
            c.Method("OnDrag", [](V&, const engine::Value&) {});
            c.Method("OnEndDrag", [](V&, const engine::Value&) {});
        }};
}

}  // namespace lumora
