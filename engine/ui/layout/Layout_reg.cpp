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
// Empty types that give ClassRegistrar a distinct parameter for the two entries made up of static
// methods. The names scripts see come from the strings, not from these tags.
struct LayoutRebuilderTag {};
struct LayoutUtilityTag {};
}  // namespace

// Describes the layout classes one registrar at a time; the local variables are not read
// afterwards, declaring them is the point. Bases are given by name, and a class whose base is
// registered here comes after it: LayoutGroup, then HorizontalOrVerticalLayoutGroup, then the row
// and the column. Keep that order when adding a class. The strings are what templates and scripts
// refer to, so renaming a C++ member leaves them working, while changing a string breaks its
// users.
void RegisterLayoutClasses() {
    ClassRegistrar<RectOffset> rectOffset{
        "RectOffset", [](auto& c) {
            c.Base("Object").Doc("Inner margins of a layout group");
            c.Constructor().Doc("Margins of 0");
            // The keyword template is needed because c has a deduced type; without it the < would
            // parse as a comparison. The four names follow the constructor's parameter order, so
            // (8, 8, 4, 2) means 8 left and right, 4 on top and 2 at the bottom.
            c.template Constructor<int, int, int, int>().Doc("Margins",
                                                             {"left", "right", "top", "bottom"});
            // The margins are plain data members without setters, so RectOffset itself tells no
            // group about an edit. SetDirty on the group queues the layout that picks the change
            // up.
            c.Field("left", &RectOffset::left).Doc("Left margin");
            c.Field("right", &RectOffset::right).Doc("Right margin");
            c.Field("top", &RectOffset::top).Doc("Top margin");
            c.Field("bottom", &RectOffset::bottom).Doc("Bottom margin");
            // Read-only sums worked out on each call: left 3 and right 5 read as 8.
            c.Property("horizontal", &RectOffset::horizontal).Doc("left + right");
            c.Property("vertical", &RectOffset::vertical).Doc("top + bottom");
        }};

    ClassRegistrar<LayoutElement> element{
        "LayoutElement", [](auto& c) {
            // The -1 works as "unset" because LayoutUtility passes over negative answers, so one
            // element can fix a single size and leave the others alone. A size of 0 is a real
            // answer and does compete.
            c.Base("UIBehaviour")
                .Doc("Sizes set by hand for its object's layout (-1: left to the others)");
            c.Constructor().Doc("A new element, for AddComponent");
            // LayoutUtility::IsIgnored asks live components only, so the flag stops counting while
            // the element is disabled or its object inactive.
            c.Property("ignoreLayout", &LayoutElement::ignoreLayout,
                       &LayoutElement::setIgnoreLayout)
                .Doc("Left out of the parent group");
            c.Property("minWidth", &LayoutElement::minWidth, &LayoutElement::setMinWidth)
                .Doc("Minimum width");
            c.Property("minHeight", &LayoutElement::minHeight, &LayoutElement::setMinHeight)
                .Doc("Minimum height");
            // Read through LayoutUtility this is raised to the resolved minimum, so a preferred
            // width below minWidth has no effect there.
            c.Property("preferredWidth", &LayoutElement::preferredWidth,
                       &LayoutElement::setPreferredWidth)
                .Doc("Preferred width");
            c.Property("preferredHeight", &LayoutElement::preferredHeight,
                       &LayoutElement::setPreferredHeight)
                .Doc("Preferred height");
            // When no element offers a flexible size, LayoutUtility reports 0, which is no share
            // at all.
            c.Property("flexibleWidth", &LayoutElement::flexibleWidth,
                       &LayoutElement::setFlexibleWidth)
                .Doc("Share of the surplus width");
            c.Property("flexibleHeight", &LayoutElement::flexibleHeight,
                       &LayoutElement::setFlexibleHeight)
                .Doc("Share of the surplus height");
            // Compared between elements of the same object: a width of 40 at priority 2 beats 90
            // at priority 1, but at equal priorities the 90 is taken. Priority is weighed for each
            // size separately, since an unset size drops out.
            c.Property("layoutPriority", &LayoutElement::layoutPriority,
                       &LayoutElement::setLayoutPriority)
                .Doc("Wins over elements of lower priority");
        }};

    ClassRegistrar<LayoutGroup> group{
        "LayoutGroup", [](auto& c) {
            // Registered without a constructor, like HorizontalOrVerticalLayoutGroup below; the
            // row, the column and the grid are the ones offered for AddComponent.
            c.Base("UIBehaviour").Doc("Base of the groups that lay their children out");
            // Reading gives the group's own RectOffset, so a script can edit one margin in place,
            // while assigning a whole value goes through setPaddingValue. The template list uses
            // the same order as the RectOffset constructor.
            c.Property("padding", &LayoutGroup::padding, &LayoutGroup::setPaddingValue)
                .Doc("Inner margins, a RectOffset (templates: [left, right, top, bottom])");
            c.Property("childAlignment", &LayoutGroup::childAlignment,
                       &LayoutGroup::setChildAlignment)
                .Doc("Where the children sit when they do not fill it, a TextAnchor value");
            // This and the next five sizes have no setter, because the group derives them from its
            // children. To ask for a different size, put a LayoutElement with a higher
            // layoutPriority on the same object.
            c.Property("minWidth", &LayoutGroup::minWidth)
                .Doc("Minimum width of its children and padding");
            c.Property("preferredWidth", &LayoutGroup::preferredWidth)
                .Doc("Preferred width of its children and padding");
            c.Property("flexibleWidth", &LayoutGroup::flexibleWidth)
                .Doc("Flexible width of its children");
            c.Property("minHeight", &LayoutGroup::minHeight)
                .Doc("Minimum height of its children and padding");
            c.Property("preferredHeight", &LayoutGroup::preferredHeight)
                .Doc("Preferred height of its children and padding");
            c.Property("flexibleHeight", &LayoutGroup::flexibleHeight)
                .Doc("Flexible height of its children");
            // This only queues work. A script that needs the result at once uses
            // LayoutRebuilder.ForceRebuildLayoutImmediate instead.
            c.Method("SetDirty", &LayoutGroup::SetDirty)
                .Doc("Queues the group's layout for this frame's pass");
        }};

    using HV = HorizontalOrVerticalLayoutGroup;
    // What rows and columns share is bound once here, which is why the two classes after it add
    // nothing but a constructor. A new option for both belongs in this block.
    ClassRegistrar<HV> hv{
        "HorizontalOrVerticalLayoutGroup", [](auto& c) {
            c.Base("LayoutGroup").Doc("Children in one row or column");
            c.Property("spacing", &HV::spacing, &HV::setSpacing).Doc("Gap between children");
            c.Property("childForceExpandWidth", &HV::childForceExpandWidth,
                       &HV::setChildForceExpandWidth)
                .Doc("Children share the surplus width");
            c.Property("childForceExpandHeight", &HV::childForceExpandHeight,
                       &HV::setChildForceExpandHeight)
                .Doc("Children share the surplus height");
            c.Property("childControlWidth", &HV::childControlWidth, &HV::setChildControlWidth)
                .Doc("The group sets the children's widths");
            c.Property("childControlHeight", &HV::childControlHeight, &HV::setChildControlHeight)
                .Doc("The group sets the children's heights");
            c.Property("childScaleWidth", &HV::childScaleWidth, &HV::setChildScaleWidth)
                .Doc("The children's x scale counts");
            c.Property("childScaleHeight", &HV::childScaleHeight, &HV::setChildScaleHeight)
                .Doc("The children's y scale counts");
            c.Property("reverseArrangement", &HV::reverseArrangement, &HV::setReverseArrangement)
                .Doc("Last child first");
        }};
    ClassRegistrar<HorizontalLayoutGroup> horizontal{
        "HorizontalLayoutGroup", [](auto& c) {
            c.Base("HorizontalOrVerticalLayoutGroup").Doc("Children side by side, left to right");
            c.Constructor().Doc("A new group, for AddComponent");
        }};
    ClassRegistrar<VerticalLayoutGroup> vertical{
        "VerticalLayoutGroup", [](auto& c) {
            c.Base("HorizontalOrVerticalLayoutGroup").Doc("Children one under another, top down");
            c.Constructor().Doc("A new group, for AddComponent");
        }};

    ClassRegistrar<GridLayoutGroup> grid{
        "GridLayoutGroup", [](auto& c) {
            // The grid derives straight from LayoutGroup, so it has none of the childControl,
            // childScale or childForceExpand options, and it binds a spacing of its own.
            c.Base("LayoutGroup")
                .Doc("Children in cells of one size, row by row or column by column");
            c.Constructor().Doc("A new grid, for AddComponent");
            c.Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::setCellSize)
                .Doc("Size of every cell");
            c.Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::setSpacing)
                .Doc("Gap between cells");
            c.Property("startCorner", &GridLayoutGroup::startCorner,
                       &GridLayoutGroup::setStartCorner)
                .Doc("Where the first cell goes, a GridLayoutGroup.Corner value");
            c.Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::setStartAxis)
                .Doc("Which way cells fill first, a GridLayoutGroup.Axis value");
            c.Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::setConstraint)
                .Doc("What fixes the cell count, a GridLayoutGroup.Constraint value");
            // Read together with constraint: it counts columns under FixedColumnCount and rows
            // under FixedRowCount.
            c.Property("constraintCount", &GridLayoutGroup::constraintCount,
                       &GridLayoutGroup::setConstraintCount)
                .Doc("The fixed column or row count");
        }};
    // The numbers are written out by hand, so they must stay equal to the C++ enumerators;
    // reordering those alone would change what scripts and templates mean. Here 1 stands for right
    // and 2 for lower, which makes LowerRight 1 + 2 = 3.
    EnumRegistrar corner{"GridLayoutGroup.Corner",
                         {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}},
                         "The corner a grid's first cell goes in"};
    EnumRegistrar axis{
        "GridLayoutGroup.Axis", {{"Horizontal", 0}, {"Vertical", 1}}, "The way a grid fills first"};
    // Flexible is 0, the mode in which neither count is fixed; the other two give constraintCount
    // its meaning.
    EnumRegistrar constraint{"GridLayoutGroup.Constraint",
                             {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}},
                             "What fixes a grid's cell count"};

    ClassRegistrar<ContentSizeFitter> fitter{
        "ContentSizeFitter", [](auto& c) {
            c.Base("UIBehaviour")
                .Doc("Sizes its own rectangle to what its layout elements ask for");
            c.Constructor().Doc("A new fitter, for AddComponent");
            c.Property("horizontalFit", &ContentSizeFitter::horizontalFit,
                       &ContentSizeFitter::setHorizontalFit)
                .Doc("How the width fits, a ContentSizeFitter.FitMode value");
            c.Property("verticalFit", &ContentSizeFitter::verticalFit,
                       &ContentSizeFitter::setVerticalFit)
                .Doc("How the height fits, a ContentSizeFitter.FitMode value");
            // The axes are fitted by separate calls, so a script that wants both has to make both.
            c.Method("SetLayoutHorizontal", &ContentSizeFitter::SetLayoutHorizontal)
                .Doc("Fits the width now");
            c.Method("SetLayoutVertical", &ContentSizeFitter::SetLayoutVertical)
                .Doc("Fits the height now");
        }};
    // MinSize and PreferredSize correspond to the two sizes that LayoutUtility resolves, and they
    // are chosen separately for width and height.
    EnumRegistrar fitMode{"ContentSizeFitter.FitMode",
                          {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}},
                          "How a fitter sizes one axis"};

    ClassRegistrar<LayoutRebuilderTag> rebuilder{
        "LayoutRebuilder", [](auto& c) {
            c.Static().Doc("The layout pass's entry points");
            // The two entry points differ in timing and in reach: this one works immediately on
            // the given rectangle's tree, the other defers to the frame's pass and starts from the
            // layout above the rectangle.
            c.StaticMethod("ForceRebuildLayoutImmediate",
                           &LayoutRebuilder::ForceRebuildLayoutImmediate)
                .Doc("Lays this rectangle's tree out now", {"rect"});
            c.StaticMethod("MarkLayoutForRebuild", &LayoutRebuilder::MarkLayoutForRebuild)
                .Doc("Queues the layout above this rectangle for this frame's pass", {"rect"});
        }};
    ClassRegistrar<LayoutUtilityTag> utility{
        "LayoutUtility", [](auto& c) {
            c.Static().Doc("The sizes an object's layout elements ask for");
            // Scripts get the per-axis wrappers, not the functions taking an axis number, so an
            // invalid axis cannot be passed. A null rect yields 0 from all six.
            c.StaticMethod("GetMinWidth", &LayoutUtility::GetMinWidth).Doc("", {"rect"});
            c.StaticMethod("GetPreferredWidth", &LayoutUtility::GetPreferredWidth)
                .Doc("", {"rect"});
            c.StaticMethod("GetFlexibleWidth", &LayoutUtility::GetFlexibleWidth).Doc("", {"rect"});
            c.StaticMethod("GetMinHeight", &LayoutUtility::GetMinHeight).Doc("", {"rect"});
            c.StaticMethod("GetPreferredHeight", &LayoutUtility::GetPreferredHeight)
                .Doc("", {"rect"});
            c.StaticMethod("GetFlexibleHeight", &LayoutUtility::GetFlexibleHeight)
                .Doc("", {"rect"});
        }};
}

}  // namespace lumora::engine
