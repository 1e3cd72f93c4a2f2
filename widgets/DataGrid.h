#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"

namespace lumora::engine {
class LayoutGroup;
class ScrollRect;
class ToggleGroup;
}  // namespace lumora::engine

namespace lumora {

class ItemRender;

// A list or grid of maxLength data items inside a scroll view. In loop mode it keeps only the
// item objects that fit in the view plus a reserve and re-binds them while scrolling: the
// layout group's margins stand in for the rows scrolled past, so the content keeps the size of
// every row. It keeps one selected data index and can mirror it on toggles in the items.
class DataGrid : public engine::MonoBehaviour {
public:
    // Padding as configured: left, right, top, bottom.
    struct Padding {
        int left = 0, right = 0, top = 0, bottom = 0;
    };

    DataGrid() = default;
    DataGrid(const DataGrid& o);
    const char* TypeName() const override { return "DataGrid"; }

    int maxLength = 100;
    bool useLoopItems = true;
    std::shared_ptr<engine::GameObject> ItemCell;
    bool useClickEvent = true;
    bool autoSelectFirst = true;
    std::shared_ptr<engine::ScriptFunction> onItemSelectedFunc;

    std::shared_ptr<engine::RectTransform> m_content;
    std::shared_ptr<engine::ToggleGroup> m_toggleGroup;
    std::shared_ptr<engine::GameObject> m_goItemRender;
    std::string m_itemRenderType = "ItemRender";
    std::vector<std::shared_ptr<ItemRender>> m_items;
    int m_selectedData = 0;
    std::shared_ptr<engine::LayoutGroup> m_LayoutGroup;
    Padding m_oldPadding;
    std::shared_ptr<engine::ScrollRect> m_scrollView;
    std::shared_ptr<engine::RectTransform> m_tranScrollView;
    int m_itemSpace = 0;
    int m_viewItemCount = 0;
    bool m_isVertical = true;
    int m_startIndex = 0;

    float verticalPos() const;
    void setVerticalPos(float v);
    float horizonPos() const;
    void setHorizonPos(float v);
    void setMaxLength(int n);

    void AddOnItemSelectedFunc(std::shared_ptr<engine::ScriptFunction> luac) {
        onItemSelectedFunc = std::move(luac);
    }
    void SetItemRender(const std::shared_ptr<engine::GameObject>& goItemRender);
    void SetItemClickSound(const std::string&) {}
    std::vector<std::shared_ptr<ItemRender>> getItemRenders() const { return m_items; }
    int SelectedData() const { return m_selectedData; }
    void ResetScrollPosition(bool top);
    void ResetScrollPosition(int index);
    void UpdateView();
    void Select(int index);
    void Enable(int index, bool isEnable);

    // The item click handler's work, with the clicked item object.
    void OnItemClick(engine::GameObject* clicked);

    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    int ConstraintCount() const;
    int DataCount();  // maxLength, bounded (a bad value is logged once)
    float ViewSpace() const;
    float ContentSpace() const;
    void OnScroll(engine::Vector2 pos);
    void SelectItem(int d);
    std::shared_ptr<ItemRender> MakeItem(int i, int d);
    void ApplyMargins(int before, int after);

    bool m_started = false;
    uint64_t m_scrollListener = 0;
    int m_reportedLength = 0;  // the last out-of-range maxLength logged
    bool m_reportedTemplate = false;
};

}  // namespace lumora
