#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/ScriptFunction.h"

namespace lumora::engine {

class Object;
using Bytes = std::vector<uint8_t>;

// The kinds a Value holds. `Any` never is a value's kind: it describes a parameter or result
// that takes every kind (a `Value` in the C++ signature).
// ValueType::Bytes is scoped, so it never hides the Bytes type; GCC's -Wshadow warns regardless.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class ValueType : uint8_t {
    Nil,
    Bool,
    Integer,
    Number,
    Text,
    Bytes,
    Object,
    Function,
    List,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Color32,
    Rect,
    Matrix4x4,
    Any,
};
#pragma GCC diagnostic pop

const char* ValueTypeName(ValueType t);

// The registry's dynamic value: what scripts, templates, SendMessage and the reflection bridge
// pass to registered members. Integers and numbers are distinct kinds but convert to each other
// where a parameter asks for one; text and bytes likewise.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_v(b) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Value(T i)
        : m_v(static_cast<int64_t>(i)) {}
    template <class T>
    requires std::is_enum_v<T> Value(T e) : m_v(static_cast<int64_t>(e)) {}
    Value(double d) : m_v(d) {}
    Value(float f) : m_v(static_cast<double>(f)) {}
    Value(std::string s) : m_v(std::move(s)) {}
    Value(const char* s) : m_v(std::string(s ? s : "")) {}
    Value(std::string_view s) : m_v(std::string(s)) {}
    Value(Bytes b) : m_v(std::move(b)) {}
    Value(std::shared_ptr<Object> o);
    template <class T>
    requires(std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>) Value(std::shared_ptr<T> o)
        : Value(std::static_pointer_cast<Object>(std::move(o))) {}
    Value(std::shared_ptr<ScriptFunction> f);
    Value(ValueList l) : m_v(std::move(l)) {}
    Value(const engine::Vector2& v) : m_v(v) {}
    Value(const engine::Vector3& v) : m_v(v) {}
    Value(const engine::Vector4& v) : m_v(v) {}
    Value(const engine::Quaternion& v) : m_v(v) {}
    Value(const engine::Color& v) : m_v(v) {}
    Value(const engine::Color32& v) : m_v(v) {}
    Value(const engine::Rect& v) : m_v(v) {}
    Value(const engine::Matrix4x4& m) : m_v(std::make_shared<const engine::Matrix4x4>(m)) {}

    // An object held by the engine through a plain pointer; null when it has no owner.
    static Value FromObject(Object* o);

    ValueType type() const { return static_cast<ValueType>(m_v.index()); }
    const char* typeName() const { return ValueTypeName(type()); }
    bool isNil() const { return type() == ValueType::Nil; }
    bool isNumeric() const { return type() == ValueType::Integer || type() == ValueType::Number; }

    // Strict readers: throw ReflectError naming the expected and the actual kind.
    bool AsBool() const;
    int64_t AsInteger() const;          // a number is truncated toward zero
    double AsNumber() const;            // an integer converts
    const std::string& AsText() const;  // bytes are not text: use AsBytesOrText
    std::string AsBytesOrText() const;
    const Bytes& AsBytes() const;
    Bytes ToBytes() const;                                      // bytes, or the bytes of a text
    const std::shared_ptr<Object>& AsObject() const;            // nil gives null
    const std::shared_ptr<ScriptFunction>& AsFunction() const;  // nil gives null
    const ValueList& AsList() const;
    // Math values: the exact kind (a Vector2 is not a Vector3).
    template <class M>
    const M& AsMath() const;
    const engine::Matrix4x4& AsMatrix() const;

    // Unchecked views for callers that tested type() first.
    bool boolUnchecked() const { return std::get<bool>(m_v); }
    int64_t integerUnchecked() const { return std::get<int64_t>(m_v); }
    double numberUnchecked() const { return std::get<double>(m_v); }
    const std::string& textUnchecked() const { return std::get<std::string>(m_v); }
    const Bytes& bytesUnchecked() const { return std::get<Bytes>(m_v); }
    Object* objectUnchecked() const { return std::get<std::shared_ptr<Object>>(m_v).get(); }

    // A short readable form for logs and error messages.
    std::string ToString() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    [[noreturn]] void MathMismatch(ValueType expected) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Bytes, std::shared_ptr<Object>,
                 std::shared_ptr<ScriptFunction>, ValueList, engine::Vector2, engine::Vector3,
                 engine::Vector4, engine::Quaternion, engine::Color, engine::Color32, engine::Rect,
                 std::shared_ptr<const engine::Matrix4x4>>
        m_v;
};

template <class M>
const M& Value::AsMath() const {
    if (const M* m = std::get_if<M>(&m_v)) return *m;
    MathMismatch(Value(M{}).type());
}

}  // namespace lumora::engine
