#pragma once

namespace lumora::engine {

class RectTransform;
class Component;

// Reads the sizes the layout elements of one object ask for (axis 0 horizontal, 1 vertical).
struct LayoutUtility {
    static float GetMinSize(RectTransform* rect, int axis);
    static float GetPreferredSize(RectTransform* rect, int axis);
    static float GetFlexibleSize(RectTransform* rect, int axis);
    static float GetMinWidth(RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    // Whether a component takes part: enabled and on an active object (non-behaviours always).
    static bool IsLive(const Component& c);
    // Whether a child is left out of its parent's group by an enabled ignorer.
    static bool IsIgnored(RectTransform* rect);
};

}  // namespace lumora::engine
