/*
 * Works out how large one object asks to be along an axis by polling the layout elements among its
 * components. The public getters pick a property and pass it to GetProperty, which filters through
 * IsLive and fetches values through Read. Nothing is cached, so a call walks the component list
 * again.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/layout/ILayoutElement.h"

namespace lumora::engine {

namespace {
enum class Prop { Min, Preferred, Flexible };

float Read(ILayoutElement& e, Prop p, int axis) {
    switch (p) {
        case Prop::Min:
            return axis == 0 ? e.minWidth() : e.minHeight();
        case Prop::Preferred:
            return axis == 0 ? e.preferredWidth() : e.preferredHeight();
        case Prop::Flexible:
            return axis == 0 ? e.flexibleWidth() : e.flexibleHeight();
    }
    return 0;
}

// The highest priority wins and equal priorities take the larger value: 50 at priority 0, then 20
// and 30 at priority 1, give 30. A null rect or one without a game object gives 0, not def.
float GetProperty(RectTransform* rect, Prop p, int axis, float def) {
    if (!rect || !rect->gameObject()) return 0;
    float value = def;
    int best = std::numeric_limits<int>::min();
    for (const auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !LayoutUtility::IsLive(*c)) continue;
        int priority = e->layoutPriority();
        if (priority < best) continue;
        float v = Read(*e, p, axis);
        // A negative answer means no opinion. Skipping it before best is raised lets an element of
        // lower priority still supply the value.
        if (v < 0) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

bool LayoutUtility::IsLive(const Component& c) {
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
    return c.gameObject() && c.gameObject()->activeInHierarchy();
}

bool LayoutUtility::IsIgnored(RectTransform* rect) {
    for (const auto& c : rect->gameObject()->components())
        if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get()); i && IsLive(*c) && i->ignoreLayout())
            return true;
    return false;
}

float LayoutUtility::GetMinSize(RectTransform* rect, int axis) {
    return GetProperty(rect, Prop::Min, axis, 0);
}

// The minimum is a floor even when it comes from another element: minimum 80 and preferred 50 give
// 80.
float LayoutUtility::GetPreferredSize(RectTransform* rect, int axis) {
    return std::max(GetProperty(rect, Prop::Min, axis, 0),
                    GetProperty(rect, Prop::Preferred, axis, 0));
}

float LayoutUtility::GetFlexibleSize(RectTransform* rect, int axis) {
    return GetProperty(rect, Prop::Flexible, axis, 0);
}

}  // namespace lumora::engine
