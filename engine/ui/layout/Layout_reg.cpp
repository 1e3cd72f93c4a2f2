// The layout components for templates and scripts, and the rebuild entry points.
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace lumora::engine {

namespace {
struct LayoutRebuilderTag {};
struct LayoutUtilityTag {};
}  // namespace

void RegisterLayoutClasses() {
    ClassRegistrar<RectOffset> rectOffset{"RectOffset", [](auto& c) {
                                              c.Constructor();
                                              c.template Constructor<int, int, int, int>();
                                              c.Field("left", &RectOffset::left);
                                              c.Field("right", &RectOffset::right);
                                              c.Field("top", &RectOffset::top);
                                              c.Field("bottom", &RectOffset::bottom);
                                              c.Property("horizontal", &RectOffset::horizontal);
                                              c.Property("vertical", &RectOffset::vertical);
                                          }};

    ClassRegistrar<LayoutElement> element{
        "LayoutElement", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.Property("ignoreLayout", &LayoutElement::ignoreLayout,
                       &LayoutElement::setIgnoreLayout);
            c.Property("minWidth", &LayoutElement::minWidth, &LayoutElement::setMinWidth);
            c.Property("minHeight", &LayoutElement::minHeight, &LayoutElement::setMinHeight);
            c.Property("preferredWidth", &LayoutElement::preferredWidth,
                       &LayoutElement::setPreferredWidth);
            c.Property("preferredHeight", &LayoutElement::preferredHeight,
                       &LayoutElement::setPreferredHeight);
            c.Property("flexibleWidth", &LayoutElement::flexibleWidth,
                       &LayoutElement::setFlexibleWidth);
            c.Property("flexibleHeight", &LayoutElement::flexibleHeight,
                       &LayoutElement::setFlexibleHeight);
            c.Property("layoutPriority", &LayoutElement::layoutPriority,
                       &LayoutElement::setLayoutPriority);
        }};

    ClassRegistrar<LayoutGroup> group{
        "LayoutGroup", [](auto& c) {
            c.Base("UIBehaviour");
            c.Property("padding", &LayoutGroup::padding, &LayoutGroup::setPaddingValue);
            c.Property("childAlignment", &LayoutGroup::childAlignment,
                       &LayoutGroup::setChildAlignment);
            c.Property("minWidth", &LayoutGroup::minWidth);
            c.Property("preferredWidth", &LayoutGroup::preferredWidth);
            c.Property("flexibleWidth", &LayoutGroup::flexibleWidth);
            c.Property("minHeight", &LayoutGroup::minHeight);
            c.Property("preferredHeight", &LayoutGroup::preferredHeight);
            c.Property("flexibleHeight", &LayoutGroup::flexibleHeight);
            c.Method("SetDirty", &LayoutGroup::SetDirty);
        }};

    using HV = HorizontalOrVerticalLayoutGroup;
    ClassRegistrar<HV> hv{
        "HorizontalOrVerticalLayoutGroup", [](auto& c) {
            c.Base("LayoutGroup");
            c.Property("spacing", &HV::spacing, &HV::setSpacing);
            c.Property("childForceExpandWidth", &HV::childForceExpandWidth,
                       &HV::setChildForceExpandWidth);
            c.Property("childForceExpandHeight", &HV::childForceExpandHeight,
                       &HV::setChildForceExpandHeight);
            c.Property("childControlWidth", &HV::childControlWidth, &HV::setChildControlWidth);
            c.Property("childControlHeight", &HV::childControlHeight, &HV::setChildControlHeight);
            c.Property("childScaleWidth", &HV::childScaleWidth, &HV::setChildScaleWidth);
            c.Property("childScaleHeight", &HV::childScaleHeight, &HV::setChildScaleHeight);
            c.Property("reverseArrangement", &HV::reverseArrangement, &HV::setReverseArrangement);
        }};
    ClassRegistrar<HorizontalLayoutGroup> horizontal{"HorizontalLayoutGroup", [](auto& c) {
                                                         c.Base("HorizontalOrVerticalLayoutGroup");
                                                         c.Constructor();
                                                     }};
    ClassRegistrar<VerticalLayoutGroup> vertical{"VerticalLayoutGroup", [](auto& c) {
                                                     c.Base("HorizontalOrVerticalLayoutGroup");
                                                     c.Constructor();
                                                 }};

    ClassRegistrar<GridLayoutGroup> grid{
        "GridLayoutGroup", [](auto& c) {
            c.Base("LayoutGroup");
            c.Constructor();
            c.Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::setCellSize);
            c.Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::setSpacing);
            c.Property("startCorner", &GridLayoutGroup::startCorner,
                       &GridLayoutGroup::setStartCorner);
            c.Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::setStartAxis);
            c.Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::setConstraint);
            c.Property("constraintCount", &GridLayoutGroup::constraintCount,
                       &GridLayoutGroup::setConstraintCount);
        }};
    EnumRegistrar corner{
        "GridLayoutGroup.Corner",
        {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}}};
    EnumRegistrar axis{"GridLayoutGroup.Axis", {{"Horizontal", 0}, {"Vertical", 1}}};
    EnumRegistrar constraint{"GridLayoutGroup.Constraint",
                             {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}}};

    ClassRegistrar<ContentSizeFitter> fitter{
        "ContentSizeFitter", [](auto& c) {
            c.Base("UIBehaviour");
            c.Constructor();
            c.Property("horizontalFit", &ContentSizeFitter::horizontalFit,
                       &ContentSizeFitter::setHorizontalFit);
            c.Property("verticalFit", &ContentSizeFitter::verticalFit,
                       &ContentSizeFitter::setVerticalFit);
            c.Method("SetLayoutHorizontal", &ContentSizeFitter::SetLayoutHorizontal);
            c.Method("SetLayoutVertical", &ContentSizeFitter::SetLayoutVertical);
        }};
    EnumRegistrar fitMode{"ContentSizeFitter.FitMode",
                          {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}}};

    ClassRegistrar<LayoutRebuilderTag> rebuilder{
        "LayoutRebuilder", [](auto& c) {
            c.Static();
            c.StaticMethod("ForceRebuildLayoutImmediate",
                           &LayoutRebuilder::ForceRebuildLayoutImmediate);
            c.StaticMethod("MarkLayoutForRebuild", &LayoutRebuilder::MarkLayoutForRebuild);
        }};
    ClassRegistrar<LayoutUtilityTag> utility{
        "LayoutUtility", [](auto& c) {
            c.Static();
            c.StaticMethod("GetMinWidth", &LayoutUtility::GetMinWidth);
            c.StaticMethod("GetPreferredWidth", &LayoutUtility::GetPreferredWidth);
            c.StaticMethod("GetFlexibleWidth", &LayoutUtility::GetFlexibleWidth);
            c.StaticMethod("GetMinHeight", &LayoutUtility::GetMinHeight);
            c.StaticMethod("GetPreferredHeight", &LayoutUtility::GetPreferredHeight);
            c.StaticMethod("GetFlexibleHeight", &LayoutUtility::GetFlexibleHeight);
        }};
}

}  // namespace lumora::engine
