/*
 * Implements the conversions, checked reads, printing and comparison of the dynamic value. A
 * value's kind is the index of the variant's active alternative, so ValueType and the variant's
 * list in the header must keep the same order. Readers test that kind first and either return the
 * content, convert it, or throw through Mismatch. Readers that return a reference point into the
 * value itself, so the result lasts only as long as the value is alive and unchanged.
 */
#include "engine/reflect/Value.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/reflect/ReflectError.h"

namespace lumora::engine {

const char* ValueTypeName(ValueType t) {
    switch (t) {
        case ValueType::Nil:
            return "nil";
        case ValueType::Bool:
            return "bool";
        case ValueType::Integer:
            return "integer";
        case ValueType::Number:
            return "number";
        case ValueType::Text:
            return "text";
        case ValueType::Bytes:
            return "bytes";
        case ValueType::Object:
            return "object";
        case ValueType::Function:
            return "function";
        case ValueType::List:
            return "list";
        case ValueType::Vector2:
            return "Vector2";
        case ValueType::Vector3:
            return "Vector3";
        case ValueType::Vector4:
            return "Vector4";
        case ValueType::Quaternion:
            return "Quaternion";
        case ValueType::Color:
            return "Color";
        case ValueType::Color32:
            return "Color32";
        case ValueType::Rect:
            return "Rect";
        case ValueType::Matrix4x4:
            return "Matrix4x4";
        case ValueType::Any:
            return "any";
    }
    // Reached only by a number outside the enum; the switch has no default, so compilers can warn
    // when a new kind lacks a name.
    return "?";
}

// A null pointer leaves the variant at its first alternative, so the value is nil rather than an
// object holding null. ToString relies on this when it dereferences the pointer unchecked.
Value::Value(std::shared_ptr<Object> o) {
    if (o) m_v = std::move(o);
}
Value::Value(std::shared_ptr<ScriptFunction> f) {
    if (f) m_v = std::move(f);
}

// Locking the object's own weak pointer joins the existing ownership; a fresh shared_ptr from the
// raw pointer would start a second count and delete the object twice. An object that no shared_ptr
// owns locks to null and so becomes nil.
Value Value::FromObject(Object* o) {
    if (!o) return {};
    return Value(o->weak_from_this().lock());
}

namespace {
[[noreturn]] void Mismatch(const char* expected, const Value& v) {
    throw ReflectError(std::string(expected) + " expected, got " + v.typeName());
}
// AsObject and AsFunction return references, so their null result for nil needs an object that
// outlives the call.
const std::shared_ptr<Object> kNoObject;
const std::shared_ptr<ScriptFunction> kNoFunction;
}  // namespace

bool Value::AsBool() const {
    if (type() != ValueType::Bool) Mismatch("bool", *this);
    return std::get<bool>(m_v);
}

int64_t Value::AsInteger() const {
    if (type() == ValueType::Integer) return std::get<int64_t>(m_v);
    if (type() == ValueType::Number) {
        double d = std::get<double>(m_v);
        // The range is tested before the cast because converting an unrepresentable double to
        // int64_t is undefined. The upper bound is excluded since 2^63 is one past the largest
        // int64_t, while -2^63 itself fits. Within range the fraction is dropped: 2.7 gives 2 and
        // -2.7 gives -2.
        if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18)
            throw ReflectError("integer expected, got a number out of range");
        return static_cast<int64_t>(d);
    }
    Mismatch("integer", *this);
}

double Value::AsNumber() const {
    if (type() == ValueType::Number) return std::get<double>(m_v);
    // Integers beyond 2^53 in magnitude may be rounded, as a double has 53 significant bits.
    if (type() == ValueType::Integer) return static_cast<double>(std::get<int64_t>(m_v));
    Mismatch("number", *this);
}

const std::string& Value::AsText() const {
    if (type() != ValueType::Text) Mismatch("text", *this);
    return std::get<std::string>(m_v);
}

std::string Value::AsBytesOrText() const {
    if (type() == ValueType::Text) return std::get<std::string>(m_v);
    if (type() == ValueType::Bytes) {
        const auto& b = std::get<Bytes>(m_v);
        // Copies byte for byte with the length taken from the range, so zero bytes survive and no
        // encoding is checked.
        return std::string(b.begin(), b.end());
    }
    Mismatch("text", *this);
}

const Bytes& Value::AsBytes() const {
    if (type() != ValueType::Bytes) Mismatch("bytes", *this);
    return std::get<Bytes>(m_v);
}

Bytes Value::ToBytes() const {
    if (type() == ValueType::Bytes) return std::get<Bytes>(m_v);
    if (type() == ValueType::Text) {
        const auto& s = std::get<std::string>(m_v);
        return Bytes(s.begin(), s.end());
    }
    Mismatch("bytes", *this);
}

const std::shared_ptr<Object>& Value::AsObject() const {
    if (type() == ValueType::Nil) return kNoObject;
    if (type() != ValueType::Object) Mismatch("object", *this);
    return std::get<std::shared_ptr<Object>>(m_v);
}

const std::shared_ptr<ScriptFunction>& Value::AsFunction() const {
    if (type() == ValueType::Nil) return kNoFunction;
    if (type() != ValueType::Function) Mismatch("function", *this);
    return std::get<std::shared_ptr<ScriptFunction>>(m_v);
}

const ValueList& Value::AsList() const {
    if (type() != ValueType::List) Mismatch("list", *this);
    return std::get<ValueList>(m_v);
}

// Lets the AsMath template in the header reach Mismatch, which is local to this source.
void Value::MathMismatch(ValueType expected) const {
    Mismatch(ValueTypeName(expected), *this);
}

const engine::Matrix4x4& Value::AsMatrix() const {
    if (type() != ValueType::Matrix4x4) Mismatch("Matrix4x4", *this);
    return *std::get<std::shared_ptr<const engine::Matrix4x4>>(m_v);
}

std::string Value::ToString() const {
    switch (type()) {
        case ValueType::Nil:
            return "nil";
        case ValueType::Bool:
            return std::get<bool>(m_v) ? "true" : "false";
        case ValueType::Integer:
            return std::to_string(std::get<int64_t>(m_v));
        case ValueType::Number: {
            char buf[32];
            // Fourteen significant digits hide most binary rounding noise: 0.1 prints as 0.1, and
            // 3.0 prints as 3, just like the integer. A float widened to double can still show its
            // error, so 0.1f prints as 0.10000000149012. The longest result, with sign, point and
            // exponent, fits the buffer.
            snprintf(buf, sizeof buf, "%.14g", std::get<double>(m_v));
            return buf;
        }
        case ValueType::Text:
            return std::get<std::string>(m_v);
        case ValueType::Bytes:
            return "bytes[" + std::to_string(std::get<Bytes>(m_v).size()) + "]";
        case ValueType::Object: {
            auto* o = std::get<std::shared_ptr<Object>>(m_v).get();
            return std::string(o->TypeName()) + "(" + o->name() + ")";
        }
        case ValueType::Function:
            return "function";
        case ValueType::List: {
            std::string s = "[";
            const auto& l = std::get<ValueList>(m_v);
            // Nested lists recurse, and texts appear without quotes: a list of 1 and the text a
            // prints as [1, a].
            for (size_t i = 0; i < l.size(); ++i) s += (i ? ", " : "") + l[i].ToString();
            return s + "]";
        }
        case ValueType::Vector2: {
            auto& v = std::get<engine::Vector2>(m_v);
            // Wrapping each component in a Value gives it the same number format as a plain
            // number.
            return "(" + Value(v.x).ToString() + ", " + Value(v.y).ToString() + ")";
        }
        case ValueType::Vector3: {
            auto& v = std::get<engine::Vector3>(m_v);
            return "(" + Value(v.x).ToString() + ", " + Value(v.y).ToString() + ", " +
                   Value(v.z).ToString() + ")";
        }
        // The remaining math kinds print only their kind name, without their numbers.
        default:
            return typeName();
    }
    return "?";
}

// Integers and numbers compare across kinds, so 2 equals 2.0; otherwise different kinds are
// unequal, even a text and bytes with the same content. Past the kind check both sides hold the
// same alternative, so the readers below cannot throw.
bool operator==(const Value& a, const Value& b) {
    if (a.isNumeric() && b.isNumeric()) {
        // Two integers are compared as integers because doubles would merge large neighbours:
        // 9007199254740993 and 9007199254740992 become the same double.
        if (a.type() == ValueType::Integer && b.type() == ValueType::Integer)
            return a.integerUnchecked() == b.integerUnchecked();
        return a.AsNumber() == b.AsNumber();
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case ValueType::Vector2:
            return a.AsMath<Vector2>() == b.AsMath<Vector2>();
        case ValueType::Vector3:
            return a.AsMath<Vector3>() == b.AsMath<Vector3>();
        case ValueType::Vector4: {
            auto &x = a.AsMath<Vector4>(), &y = b.AsMath<Vector4>();
            return x.x == y.x && x.y == y.y && x.z == y.z && x.w == y.w;
        }
        case ValueType::Quaternion: {
            auto &x = a.AsMath<Quaternion>(), &y = b.AsMath<Quaternion>();
            return x.x == y.x && x.y == y.y && x.z == y.z && x.w == y.w;
        }
        case ValueType::Color: {
            auto &x = a.AsMath<Color>(), &y = b.AsMath<Color>();
            return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
        }
        case ValueType::Color32: {
            auto &x = a.AsMath<Color32>(), &y = b.AsMath<Color32>();
            return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
        }
        case ValueType::Rect: {
            auto &x = a.AsMath<Rect>(), &y = b.AsMath<Rect>();
            return x.x == y.x && x.y == y.y && x.width == y.width && x.height == y.height;
        }
        case ValueType::Matrix4x4: {
            // Compares the sixteen elements, not the shared pointers, so separately built matrices
            // can be equal.
            auto &x = a.AsMatrix(), &y = b.AsMatrix();
            for (int i = 0; i < 16; ++i)
                if (x.m[i] != y.m[i]) return false;
            return true;
        }
        case ValueType::Nil:
            return true;
        case ValueType::Bool:
            return a.boolUnchecked() == b.boolUnchecked();
        case ValueType::Text:
            return a.textUnchecked() == b.textUnchecked();
        case ValueType::Bytes:
            return a.bytesUnchecked() == b.bytesUnchecked();
        case ValueType::Object:
            // Objects and functions compare by pointer identity; ScriptFunction::Equals is not
            // consulted.
            return a.AsObject() == b.AsObject();
        case ValueType::Function:
            return a.AsFunction() == b.AsFunction();
        case ValueType::List:
            // Lists need equal length and then compare element by element through this operator,
            // so a list holding 1 equals one holding 1.0.
            return a.AsList() == b.AsList();
        default:
            return false;
    }
}

}  // namespace lumora::engine
