/*
 * Names the components of the small math kinds and moves them between a Value and a plain array of
 * doubles. The slot order is the contract: name i from MathFieldsOf matches slot i in MathNumbers
 * and MathFromNumbers. Changing a single component therefore means unpacking, replacing one slot
 * and rebuilding with the same kind. A new math kind needs a case in each of the three switches.
 */
#include "engine/reflect/MathFields.h"

#include <algorithm>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace lumora::engine {
namespace {

constexpr MathFields kXy{{"x", "y"}, 2};
constexpr MathFields kXyz{{"x", "y", "z"}, 3};
constexpr MathFields kXyzw{{"x", "y", "z", "w"}, 4};
constexpr MathFields kRgba{{"r", "g", "b", "a"}, 4};
constexpr MathFields kRect{{"x", "y", "width", "height"}, 4};

float F(double d) {
    return static_cast<float>(d);
}
// Clamps before the cast because converting an out-of-range double to uint8_t is undefined. The
// fraction is dropped, not rounded: 300 gives 255, -5 gives 0 and 127.9 gives 127.
uint8_t Channel(double d) {
    return static_cast<uint8_t>(std::clamp(d, 0.0, 255.0));
}

}  // namespace

// The tables are static, so the pointer stays valid and must not be freed. Kinds without named
// components, Matrix4x4 among them, give null.
const MathFields* MathFieldsOf(ValueType t) {
    switch (t) {
        case ValueType::Vector2:
            return &kXy;
        case ValueType::Vector3:
            return &kXyz;
        case ValueType::Vector4:
        case ValueType::Quaternion:
            return &kXyzw;
        case ValueType::Color:
        case ValueType::Color32:
            return &kRgba;
        case ValueType::Rect:
            return &kRect;
        default:
            return nullptr;
    }
}

// Writes just the slots the kind has: a Vector2 sets out[0] and out[1] and leaves the rest as they
// were. Other kinds write nothing, so initialise the array or check MathFieldsOf first.
void MathNumbers(const Value& v, double out[4]) {
    switch (v.type()) {
        case ValueType::Vector2: {
            auto& m = v.AsMath<Vector2>();
            out[0] = m.x, out[1] = m.y;
            break;
        }
        case ValueType::Vector3: {
            auto& m = v.AsMath<Vector3>();
            out[0] = m.x, out[1] = m.y, out[2] = m.z;
            break;
        }
        case ValueType::Vector4: {
            auto& m = v.AsMath<Vector4>();
            out[0] = m.x, out[1] = m.y, out[2] = m.z, out[3] = m.w;
            break;
        }
        case ValueType::Quaternion: {
            auto& m = v.AsMath<Quaternion>();
            out[0] = m.x, out[1] = m.y, out[2] = m.z, out[3] = m.w;
            break;
        }
        case ValueType::Color: {
            auto& m = v.AsMath<Color>();
            out[0] = m.r, out[1] = m.g, out[2] = m.b, out[3] = m.a;
            break;
        }
        case ValueType::Color32: {
            auto& m = v.AsMath<Color32>();
            // Channels stay on the 0 to 255 scale, so 200 becomes 200.0 and Channel restores it
            // exactly.
            out[0] = m.r, out[1] = m.g, out[2] = m.b, out[3] = m.a;
            break;
        }
        case ValueType::Rect: {
            auto& m = v.AsMath<Rect>();
            out[0] = m.x, out[1] = m.y, out[2] = m.width, out[3] = m.height;
            break;
        }
        default:
            break;
    }
}

// Reads just the slots the kind uses, and narrows to float except for Color32. A kind with no case
// gives a default-constructed Value.
Value MathFromNumbers(ValueType t, const double n[4]) {
    switch (t) {
        case ValueType::Vector2:
            return Value(Vector2(F(n[0]), F(n[1])));
        case ValueType::Vector3:
            return Value(Vector3(F(n[0]), F(n[1]), F(n[2])));
        case ValueType::Vector4:
            return Value(Vector4(F(n[0]), F(n[1]), F(n[2]), F(n[3])));
        case ValueType::Quaternion:
            return Value(Quaternion(F(n[0]), F(n[1]), F(n[2]), F(n[3])));
        case ValueType::Color:
            return Value(Color(F(n[0]), F(n[1]), F(n[2]), F(n[3])));
        case ValueType::Color32:
            return Value(Color32(Channel(n[0]), Channel(n[1]), Channel(n[2]), Channel(n[3])));
        case ValueType::Rect:
            return Value(Rect(F(n[0]), F(n[1]), F(n[2]), F(n[3])));
        default:
            return {};
    }
}

}  // namespace lumora::engine
