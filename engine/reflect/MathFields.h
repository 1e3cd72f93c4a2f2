#pragma once

#include "engine/reflect/Value.h"

namespace lumora::engine {

// The named fields of each math kind, in constructor order: the one list the Lua binding (tables
// with x, y, ... or r, g, b, a) and the template loader ({"x": 1, ...}) read and write by.
struct MathFields {
    const char* names[4];
    int count;
};

// The fields of a math kind (Vector2 ... Rect), or null for any other kind (Matrix4x4 included).
const MathFields* MathFieldsOf(ValueType t);
// A math value's numbers in field order; the first MathFieldsOf(v.type())->count are set.
void MathNumbers(const Value& v, double out[4]);
// A math value of kind t from all its fields' numbers (Color32 channels are clamped to 0..255).
Value MathFromNumbers(ValueType t, const double in[4]);

}  // namespace lumora::engine
