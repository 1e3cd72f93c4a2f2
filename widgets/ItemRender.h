#pragma once

#include <memory>

#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora {

class DataGrid;

// One item object of a DataGrid: knows the data index it shows and tells a script function
// when that index changes; the script fills the item's visuals.
class ItemRender : public engine::MonoBehaviour {
public:
    ItemRender() = default;
    ItemRender(const ItemRender& o)
        : MonoBehaviour(o), m_renderData(o.m_renderData), itemSetDataFunc(o.itemSetDataFunc) {}
    const char* TypeName() const override { return "ItemRender"; }

    int m_renderData = 0;
    std::weak_ptr<engine::GameObject> gameObj;
    std::weak_ptr<DataGrid> m_owner;
    std::shared_ptr<engine::ScriptFunction> itemSetDataFunc;

    void AddItemSetDataFunc(std::shared_ptr<engine::ScriptFunction> luac) {
        itemSetDataFunc = std::move(luac);
    }
    // Nothing happens when the index is the one shown already.
    void SetData(int data);
    // The script function goes with the item (it may hold the item's own proxy).
    void OnDestroy() override { itemSetDataFunc = nullptr; }

private:
    engine::ValueList m_args;  // reused: re-binding while scrolling allocates nothing
};

}  // namespace lumora
