// The virtual list's script and template surface.
#include "engine/reflect/ClassBuilder.h"
#include "widgets/DataGrid.h"
#include "widgets/ItemRender.h"

namespace lumora {

using engine::ClassRegistrar;

// Each registrar takes a generic lambda that describes one class through the builder it is given.
// The strings are the names scripts and templates use, separate from the C++ identifiers: renaming
// a member in C++ needs only its pointer changed here, while changing a string breaks whatever
// still uses the old name.
void RegisterDataGridClasses() {
    ClassRegistrar<DataGrid> grid{
        "DataGrid", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc("A list or grid of items in a scroll view that re-uses its item objects");
            c.Constructor().Doc("A new grid, for AddComponent");
            // A plain member: writing it stores the number and leaves the items alone until a
            // refresh. The property MaxLength, which differs only in its capital, goes through a
            // setter instead.
            c.Field("maxLength", &DataGrid::maxLength)
                .Doc("Number of data items (used at the next refresh)");
            c.Field("useLoopItems", &DataGrid::useLoopItems)
                .Doc("Loop mode: only the item objects in view, re-bound while scrolling");
            c.Field("ItemCell", &DataGrid::ItemCell).Doc("The item template");
            c.Field("useClickEvent", &DataGrid::useClickEvent)
                .Doc("Items report clicks, which select them");
            c.Field("autoSelectFirst", &DataGrid::autoSelectFirst)
                .Doc("Re-used items get their toggle set from the selection");
            c.Property("verticalPos", &DataGrid::verticalPos, &DataGrid::setVerticalPos)
                .Doc("The scroll view's vertical position, 0 bottom to 1 top");
            c.Property("horizonPos", &DataGrid::horizonPos, &DataGrid::setHorizonPos)
                .Doc("The scroll view's horizontal position, 0 left to 1 right");
            c.WriteOnlyProperty("MaxLength", &DataGrid::setMaxLength)
                .Doc("Sets maxLength and refreshes");
            // A second call replaces the first function, since the grid holds a single pointer and
            // not a list.
            c.Method("AddOnItemSelectedFunc", &DataGrid::AddOnItemSelectedFunc)
                .Doc("Sets the function called with the selected data index", {"luac"});
            c.Method("SetItemRender", &DataGrid::SetItemRender)
                .Doc("Makes an object (deactivated) the item template", {"goItemRender"});
            c.Method("SetItemClickSound", &DataGrid::SetItemClickSound)
                .Doc("Accepted and ignored", {"sound"});
            // Returned by value: a caller may reorder or clear its list without touching the
            // grid's, but the ItemRenders in it are shared with the grid.
            c.Method("getItemRenders", &DataGrid::getItemRenders)
                .Doc("The item objects' ItemRenders in display order");
            // Starts at 0, so 0 does not tell a selected first item from no selection made yet.
            c.Method("SelectedData", &DataGrid::SelectedData).Doc("The selected data index");
            // Both overloads share one script name, and a bare member pointer would be ambiguous,
            // so each cast picks one. The argument's type matters: true means the start, while 1
            // is a data index.
            c.Method("ResetScrollPosition",
                     static_cast<void (DataGrid::*)(bool)>(&DataGrid::ResetScrollPosition))
                .Doc("Scrolls to the start (true) or the end (false)", {"top"});
            c.Method("ResetScrollPosition",
                     static_cast<void (DataGrid::*)(int)>(&DataGrid::ResetScrollPosition))
                .Doc("Scrolls a data index into view; out of range: to the end", {"index"});
            c.Method("UpdateView", &DataGrid::UpdateView).Doc("Refreshes the items and margins");
            c.Method("Select", &DataGrid::Select)
                .Doc("Selects a data index and refreshes", {"index"});
            // The index counts item objects, not data: in loop mode object 0 may be showing data
            // 20.
            c.Method("Enable", &DataGrid::Enable)
                .Doc("Switches the item object at a list position on or off",
                     {"index", "isEnable"});
        }};

    ClassRegistrar<ItemRender> item{
        "ItemRender", [](auto& c) {
            c.Base("MonoBehaviour").Doc("A DataGrid item: the data index it shows");
            c.Constructor().Doc("A new item component");
            c.Field("m_renderData", &ItemRender::m_renderData).Doc("The data index shown");
            c.Field("gameObj", &ItemRender::gameObj).Doc("The item object");
            c.Field("m_owner", &ItemRender::m_owner).Doc("The grid that made it");
            c.Method("AddItemSetDataFunc", &ItemRender::AddItemSetDataFunc)
                .Doc("Sets the function called with a new data index", {"luac"});
            c.Method("SetData", &ItemRender::SetData)
                .Doc("Shows a data index (nothing if shown already)", {"data"});
        }};
}

}  // namespace lumora
