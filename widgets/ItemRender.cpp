#include "widgets/ItemRender.h"

#include "widgets/WidgetCall.h"

namespace lumora {

void ItemRender::SetData(int data) {
    if (data == m_renderData) return;
    m_renderData = data;
    if (itemSetDataFunc)
        CallWidgetFunction(enginePtr(), itemSetDataFunc, {engine::Value(data)},
                           "ItemRender.itemSetDataFunc");
}

}  // namespace lumora
