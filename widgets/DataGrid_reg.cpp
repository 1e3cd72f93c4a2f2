// The virtual list's script and template surface.
#include "engine/reflect/ClassBuilder.h"
#include "widgets/DataGrid.h"
#include "widgets/ItemRender.h"

namespace lumora {

using engine::ClassRegistrar;

void RegisterDataGridClasses() {
    ClassRegistrar<DataGrid> grid{
        "DataGrid", [](auto& c) {
            c.Base("MonoBehaviour");
            c.Constructor();
            c.Field("maxLength", &DataGrid::maxLength);
            c.Field("useLoopItems", &DataGrid::useLoopItems);
            c.Field("ItemCell", &DataGrid::ItemCell);
            c.Field("useClickEvent", &DataGrid::useClickEvent);
            c.Field("autoSelectFirst", &DataGrid::autoSelectFirst);
            c.Property("verticalPos", &DataGrid::verticalPos, &DataGrid::setVerticalPos);
            c.Property("horizonPos", &DataGrid::horizonPos, &DataGrid::setHorizonPos);
            c.WriteOnlyProperty("MaxLength", &DataGrid::setMaxLength);
            c.Method("AddOnItemSelectedFunc", &DataGrid::AddOnItemSelectedFunc);
            c.Method("SetItemRender", &DataGrid::SetItemRender);
            c.Method("SetItemClickSound", &DataGrid::SetItemClickSound);
            c.Method("getItemRenders", &DataGrid::getItemRenders);
            c.Method("SelectedData", &DataGrid::SelectedData);
            c.Method("ResetScrollPosition",
                     static_cast<void (DataGrid::*)(bool)>(&DataGrid::ResetScrollPosition));
            c.Method("ResetScrollPosition",
                     static_cast<void (DataGrid::*)(int)>(&DataGrid::ResetScrollPosition));
            c.Method("UpdateView", &DataGrid::UpdateView);
            c.Method("Select", &DataGrid::Select);
            c.Method("Enable", &DataGrid::Enable);
        }};

    ClassRegistrar<ItemRender> item{"ItemRender", [](auto& c) {
                                        c.Base("MonoBehaviour");
                                        c.Constructor();
                                        c.Field("m_renderData", &ItemRender::m_renderData);
                                        c.Field("gameObj", &ItemRender::gameObj);
                                        c.Field("m_owner", &ItemRender::m_owner);
                                        c.Method("AddItemSetDataFunc",
                                                 &ItemRender::AddItemSetDataFunc);
                                        c.Method("SetData", &ItemRender::SetData);
                                    }};
}

}  // namespace lumora
