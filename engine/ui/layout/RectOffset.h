#pragma once

#include "engine/core/Object.h"

namespace lumora::engine {

// Inner margins of a layout group. An object, so that scripts can hold and edit the group's own
// instance (`group.padding.left = 8`); edits through it take effect at the group's next rebuild.
class RectOffset : public Object {
public:
    RectOffset() = default;
    RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    const char* TypeName() const override { return "RectOffset"; }

    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool Equals(const RectOffset& o) const {
        return left == o.left && right == o.right && top == o.top && bottom == o.bottom;
    }
};

}  // namespace lumora::engine
