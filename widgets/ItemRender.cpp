/*
 * Binds an item to a data index, which is stored even without a script function, so adding one
 * later replays nothing.
 */
#include "widgets/ItemRender.h"

#include "widgets/WidgetCall.h"

namespace lumora {

void ItemRender::SetData(int data) {
    if (data == m_renderData) return;
    m_renderData = data;
    if (!itemSetDataFunc) return;
    if (m_args.size() != 1) m_args.resize(1);
    m_args[0] = engine::Value(data);
    CallWidgetFunction(enginePtr(), itemSetDataFunc, m_args, "ItemRender.itemSetDataFunc");
}

}  // namespace lumora
