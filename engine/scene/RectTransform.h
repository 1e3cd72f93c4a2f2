#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

// A Transform laid out in its parent's rectangle: anchors (fractions of the parent rectangle),
// the pivot (fraction of its own), the pivot's offset from the anchors and the size beyond
// the anchors' span. The local x and y position follow from them.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    const char* TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin() const { return m_anchorMin; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return m_anchorMax; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const { return m_pivot; }
    void setPivot(Vector2 v);
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void setAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const {
        return {m_anchoredPosition.x, m_anchoredPosition.y, localPosition().z};
    }
    void setAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(Vector2 v);
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);

    // In local space, relative to the pivot.
    Rect rect() const;
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Corners in local space / world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

protected:
    RectTransform(const RectTransform& o) = default;
    void ParentChanged() override { Relayout(); }

private:
    friend class Transform;
    friend class GameObject;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    // Recomputes the local x and y from the anchors, then the children's.
    void Relayout();
    void RelayoutChildren();
    // setLocalPosition on a RectTransform moves the anchored position.
    void LocalPositionSet();

    Vector2 m_anchorMin{0.5f, 0.5f}, m_anchorMax{0.5f, 0.5f}, m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition, m_sizeDelta{100, 100};
    Vector2 m_notifiedSize{-1, -1};  // the size the components last heard of
};

// Screen to rectangle conversions for a screen-space overlay canvas, where world space is
// screen space (pixels, origin bottom-left).
class Camera;

// Screen points are pixels from the bottom left. Without a camera (a screen-space overlay
// canvas) world space is screen pixels; with one, the point is cast along the camera's ray.
struct RectTransformUtility {
    // The screen point projected along +Z onto the rectangle's plane, in its local space.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* cam);
};

}  // namespace lumora::engine
