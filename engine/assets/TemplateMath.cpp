/*
 * Turns JSON arrays or keyed objects of one to four numbers into math values or instances of
 * registered value classes. MakeMathValue is the way in: Numbers flattens the JSON into a list in
 * component order, then either MakeMath checks the count and builds the declared kind, or the
 * registry's class is created from the list. The three-way result lets the caller try other
 * conversions on 0, while -1 ends the conversion with an error. Nothing is kept between calls.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/MathFields.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {

using nlohmann::json;

namespace {
// The key sets of the object form ({"x": 1, "y": 2}, {"r": ...}, {"x": .., "width": ..}).
const ValueType kKeyed[] = {ValueType::Vector4, ValueType::Color, ValueType::Rect};

bool Numbers(const json& j, ValueList& out) {
    out.clear();
    if (j.is_array()) {
        if (j.empty() || j.size() > 4) return false;
        for (const json& n : j) {
            if (!n.is_number()) return false;
            out.emplace_back(n.get<double>());
        }
        return true;
    }
    // The limit of four also bounds the index into the key names below.
    if (!j.is_object() || j.empty() || j.size() > 4) return false;
    for (ValueType kind : kKeyed) {
        const char* const* keys = MathFieldsOf(kind)->names;
        ValueList vals;
        // Keys are looked up in the kind's own order, so the order in the JSON does not matter,
        // but a gap does: a value missing an earlier key stops here even if later keys are
        // present.
        for (size_t i = 0; i < j.size(); ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end() || !it->is_number()) break;
            vals.emplace_back(it->get<double>());
        }
        // Equal counts mean no foreign key is left over. For example {"x": 1, "q": 2} stops after
        // one value against a size of two, and the next kind is tried.
        if (vals.size() == j.size()) {
            out = std::move(vals);
            return true;
        }
    }
    return false;
}

float F(const Value& v) {
    return static_cast<float>(v.AsNumber());
}

// The engine's math kinds: counts of numbers each takes (a Quaternion also takes three Euler
// angles in degrees, a Color three channels with alpha 1).
bool MakeMath(ValueType t, const ValueList& n, Value& out) {
    const size_t c = n.size();
    switch (t) {
        case ValueType::Vector2:
            if (c != 2) return false;
            out = Value(Vector2(F(n[0]), F(n[1])));
            return true;
        case ValueType::Vector3:
            if (c != 2 && c != 3) return false;
            out = Value(Vector3(F(n[0]), F(n[1]), c == 3 ? F(n[2]) : 0.f));
            return true;
        case ValueType::Vector4:
            if (c < 2) return false;
            out = Value(Vector4(F(n[0]), F(n[1]), c > 2 ? F(n[2]) : 0.f, c > 3 ? F(n[3]) : 0.f));
            return true;
        case ValueType::Quaternion:
            if (c == 3) {
                out = Value(Quaternion::Euler(Vector3(F(n[0]), F(n[1]), F(n[2]))));
                return true;
            }
            if (c != 4) return false;
            out = Value(Quaternion(F(n[0]), F(n[1]), F(n[2]), F(n[3])));
            return true;
        case ValueType::Color:
            if (c != 3 && c != 4) return false;
            out = Value(Color(F(n[0]), F(n[1]), F(n[2]), c == 4 ? F(n[3]) : 1.f));
            return true;
        case ValueType::Color32: {
            if (c != 3 && c != 4) return false;
            // Alpha starts at 255, so three channels give an opaque colour.
            uint8_t b[4] = {0, 0, 0, 255};
            for (size_t i = 0; i < c; ++i) {
                double d = n[i].AsNumber();
                // Written as a negated range so that NaN fails too. The check must precede the
                // cast, which is undefined outside the byte range; inside it the fraction is
                // dropped, so 127.9 becomes 127.
                if (!(d >= 0 && d <= 255)) return false;
                b[i] = static_cast<uint8_t>(d);
            }
            out = Value(Color32(b[0], b[1], b[2], b[3]));
            return true;
        }
        case ValueType::Rect:
            if (c != 4) return false;
            out = Value(Rect(F(n[0]), F(n[1]), F(n[2]), F(n[3])));
            return true;
        default:
            return false;
    }
}

bool IsMathKind(ValueType t) {
    return MathFieldsOf(t) != nullptr;
}
}  // namespace

// A field of a math kind (Vector3, Color, Rect, ...) or of a registered value class takes
// [a, b, ...] or {"x": a, ...}. 1 made, 0 not such a field, -1 bad value (error set).
int MakeMathValue(const TypeRef& declared, const json& j, Value& out, std::string& error) {
    if (IsMathKind(declared.type)) {
        ValueList args;
        if (!Numbers(j, args) || !MakeMath(declared.type, args, out)) {
            error = std::string(ValueTypeName(declared.type)) +
                    " expected as a list of numbers, got " + j.dump();
            // The dump can hold a whole nested value, so the message is cut to 200 bytes.
            if (error.size() > 200) error.resize(200);
            return -1;
        }
        return 1;
    }
    if (declared.type != ValueType::Object) return 0;
    ValueList args;
    // For an object field a shape that is not numbers is no error: 0 lets {"ref": ...} or
    // {"asset": ...} reach the caller's own handling.
    if (!Numbers(j, args)) return 0;
    const std::string typeName = declared.Name();
    const ClassInfo* cls = Registry::Instance().Find(typeName);
    if (!cls || !cls->constructible()) return 0;
    // A constructor that rejects the numbers throws; catching it here turns that into an ordinary
    // template error instead of unwinding through the caller.
    try {
        out = Value(cls->Create(args));
        return 1;
    } catch (const std::exception& e) {
        error = "cannot make a " + typeName + " of " + std::to_string(args.size()) +
                " numbers: " + e.what();
        return -1;
    }
}

}  // namespace lumora::engine
