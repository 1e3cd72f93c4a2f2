#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/ScriptFunction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/RectTransform.h"

namespace lumora::engine {
class ScrollRect;
}

namespace lumora::CircularScrollView {

enum class e_Direction { Horizontal = 0, Vertical = 1 };

// A pooled list: N cells on a grid inside a scroll view's content; only cells in (or just
// beside) the visible part hold an object, the others' objects wait inactive in a pool. A
// script callback fills each object whenever it is bound to a cell, with the cell's 1-based
// index. Optional arrows hint at content before and after the visible part.
class UICircularScrollView : public engine::MonoBehaviour {
public:
    struct CellInfo {
        engine::Vector3 pos;
        std::shared_ptr<engine::GameObject> obj;
    };
    using Fn = std::shared_ptr<engine::ScriptFunction>;

    UICircularScrollView() = default;
    UICircularScrollView(const UICircularScrollView& o);
    const char* TypeName() const override { return "CircularScrollView.UICircularScrollView"; }

    std::shared_ptr<engine::GameObject> m_PointingFirstArrow;
    std::shared_ptr<engine::GameObject> m_PointingEndArrow;
    e_Direction m_Direction = e_Direction::Horizontal;
    bool m_IsShowArrow = true;
    int m_Row = 1;
    float m_Spacing = 0;
    std::shared_ptr<engine::GameObject> m_CellObject;

    Fn m_FuncCallBackFunc, m_FuncOnClickCallBack, m_FuncOnButtonClickCallBack;
    std::shared_ptr<engine::RectTransform> rectTrans;
    float m_PlaneWidth = 0, m_PlaneHeight = 0;
    std::shared_ptr<engine::GameObject> m_Content;
    std::shared_ptr<engine::RectTransform> m_ContentRectTrans;
    float m_ContentWidth = 0, m_ContentHeight = 0;
    float m_CellObjectWidth = 0, m_CellObjectHeight = 0;
    bool m_isInited = false;
    bool m_IsInited = false;
    std::vector<CellInfo> m_CellInfos;
    std::shared_ptr<engine::ScrollRect> m_ScrollView;
    int m_MaxCount = -1;
    int m_MinIndex = -1, m_MaxIndex = -1;
    bool m_IsClearList = false;
    std::vector<std::shared_ptr<engine::GameObject>> poolsObj;

    void Init(Fn callBack) { Init(std::move(callBack), nullptr); }
    void Init(Fn callBack, Fn onClickCallBack);
    void Init(Fn callBack, Fn onClickCallBack, Fn onButtonClickCallBack);
    void ShowList(int num);
    void ShowList(const std::string&) {}
    void UpdateList();
    void UpdateCell(int index);
    void UpdateSize();
    void DisposeAll();
    // Callable, and nothing more.
    void OnClickCell(const engine::Value&) {}
    void OnClickExpand(const engine::Value&) {}
    void SetToPageIndex(int) {}

    void OnDestroy() override { DisposeAll(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool Vertical() const { return m_Direction == e_Direction::Vertical; }
    bool IsOutOfRange(float p) const;
    void CheckAnchor(engine::RectTransform* rt) const;
    std::shared_ptr<engine::GameObject> TakePoolsObj();
    void SetPoolsObj(const std::shared_ptr<engine::GameObject>& go);
    void CallBack(engine::GameObject* go);
    void ScrollRectListener();
    void OnDragListener();
};

}  // namespace lumora::CircularScrollView
