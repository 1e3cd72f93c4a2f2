/*
 * Converts between C++ types and Value for registered signatures. Type() yields the TypeRef that
 * overload matching and property checks use, From() turns a Value into a C++ argument, and To()
 * wraps a result. ArgHolder keeps a converted argument alive during a call, and ToValue picks the
 * right To() for a result. Matching looks at kinds, so finer mismatches, such as a wrong element
 * inside a list, surface later in From().
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {

// Convert<T>: how a C++ type of a registered signature maps to a Value and back.
//   static TypeRef Type();  static T From(const Value&);  static Value To(const T&);
// Add a specialisation beside a type to make it usable in signatures.
template <class T, class Enable = void>
struct Convert;

template <>
struct Convert<Value> {
    static TypeRef Type() { return {ValueType::Any}; }
    // Returns the caller's own Value by reference, so it must not outlive that Value.
    static const Value& From(const Value& v) { return v; }
    static Value To(const Value& v) { return v; }
};

template <>
struct Convert<bool> {
    static TypeRef Type() { return {ValueType::Bool}; }
    static bool From(const Value& v) { return v.AsBool(); }
    static Value To(bool b) { return b; }
};

// C++ counts bool as an integral type, so it is excluded here and keeps its own kind. The width
// and sign go into the TypeRef: uint16_t gives intBits 16 and intUnsigned true.
template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static TypeRef Type() {
        TypeRef t{ValueType::Integer};
        t.intBits = static_cast<uint8_t>(sizeof(T) * 8);
        t.intUnsigned = std::is_unsigned_v<T>;
        return t;
    }
    static T From(const Value& v) {
        // A value that is already an Integer is read directly; other kinds go through AsInteger.
        return v.type() == ValueType::Integer ? static_cast<T>(v.integerUnchecked())
                                              : static_cast<T>(v.AsInteger());
    }
    static Value To(T i) { return Value(i); }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_enum_v<T>>> {
    static TypeRef Type() {
        // Starts from the underlying type, so an enum over uint8_t is described as 8 bits,
        // unsigned, with isEnum set.
        TypeRef t = Convert<std::underlying_type_t<T>>::Type();
        t.isEnum = true;
        return t;
    }
    static T From(const Value& v) { return static_cast<T>(v.AsInteger()); }
    static Value To(T e) { return Value(static_cast<int64_t>(e)); }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static TypeRef Type() { return {ValueType::Number}; }
    static T From(const Value& v) {
        return v.type() == ValueType::Number ? static_cast<T>(v.numberUnchecked())
                                             : static_cast<T>(v.AsNumber());
    }
    static Value To(T d) { return Value(static_cast<double>(d)); }
};

template <>
struct Convert<std::string> {
    static TypeRef Type() { return {ValueType::Text}; }
    static std::string From(const Value& v) { return v.AsBytesOrText(); }
    static Value To(const std::string& s) { return Value(s); }
};

// This and string_view have no From, so they work as results but not as parameters: a Value would
// have to own the text they point to.
template <>
struct Convert<const char*> {
    static TypeRef Type() { return {ValueType::Text}; }
    static Value To(const char* s) { return Value(s); }
};

template <>
struct Convert<std::string_view> {
    static TypeRef Type() { return {ValueType::Text}; }
    static Value To(std::string_view s) { return Value(s); }
};

template <>
struct Convert<Bytes> {
    static TypeRef Type() { return {ValueType::Bytes}; }
    static Bytes From(const Value& v) { return v.ToBytes(); }
    static Value To(const Bytes& b) { return Value(b); }
};

template <>
struct Convert<ValueList> {
    static TypeRef Type() { return {ValueType::List}; }
    static const ValueList& From(const Value& v) { return v.AsList(); }
    static Value To(const ValueList& l) { return Value(l); }
};

template <>
struct Convert<std::shared_ptr<ScriptFunction>> {
    static TypeRef Type() { return {ValueType::Function}; }
    static std::shared_ptr<ScriptFunction> From(const Value& v) { return v.AsFunction(); }
    static Value To(const std::shared_ptr<ScriptFunction>& f) { return Value(f); }
};

// M is used both as the C++ type and as the ValueType enumerator, so the two must share a name.
// From returns a reference into the Value.
#define LUMORA_MATH_CONVERT(M)                                         \
    template <>                                                        \
    struct Convert<M> {                                                \
        static TypeRef Type() { return {ValueType::M}; }               \
        static const M& From(const Value& v) { return v.AsMath<M>(); } \
        static Value To(const M& m) { return Value(m); }               \
    };
LUMORA_MATH_CONVERT(Vector2)
LUMORA_MATH_CONVERT(Vector3)
LUMORA_MATH_CONVERT(Vector4)
LUMORA_MATH_CONVERT(Quaternion)
LUMORA_MATH_CONVERT(Color)
LUMORA_MATH_CONVERT(Color32)
LUMORA_MATH_CONVERT(Rect)
#undef LUMORA_MATH_CONVERT

template <>
struct Convert<Matrix4x4> {
    static TypeRef Type() { return {ValueType::Matrix4x4}; }
    static const Matrix4x4& From(const Value& v) { return v.AsMatrix(); }
    static Value To(const Matrix4x4& m) { return Value(m); }
};

namespace detail {
template <class U>
bool IsInstanceOf(const Object* o) {
    // dynamic_cast lets derived objects fit a base parameter, and gives false for null.
    return dynamic_cast<const U*>(o) != nullptr;
}
template <class U>
TypeRef ObjectType() {
    // Filled by position, so it depends on the order of the first three TypeRef fields. nullable
    // keeps its default of true, which agrees with From turning nil into a null pointer.
    return TypeRef{ValueType::Object, &typeid(U), &IsInstanceOf<U>};
}
// Being noreturn, it lets the From functions end on this call without returning a value. An object
// is reported by its own type name, anything else by its kind.
template <class U>
[[noreturn]] void WrongObject(const Value& v) {
    std::string got =
        v.type() == ValueType::Object ? v.objectUnchecked()->TypeName() : v.typeName();
    throw ReflectError(ObjectType<U>().Name() + " expected, got " + got);
}
}  // namespace detail

template <class U>
struct Convert<U*, std::enable_if_t<std::is_base_of_v<Object, U>>> {
    static TypeRef Type() { return detail::ObjectType<U>(); }
    // Nil becomes nullptr, so a function taking U* has to expect null. The raw pointer does not
    // keep the object alive.
    static U* From(const Value& v) {
        if (v.isNil()) return nullptr;
        if (v.type() == ValueType::Object)
            if (U* p = dynamic_cast<U*>(v.objectUnchecked())) return p;
        detail::WrongObject<U>(v);
    }
    static Value To(const U* p) { return Value::FromObject(const_cast<U*>(p)); }
};

template <class U>
struct Convert<std::shared_ptr<U>, std::enable_if_t<std::is_base_of_v<Object, U>>> {
    static TypeRef Type() { return detail::ObjectType<U>(); }
    static std::shared_ptr<U> From(const Value& v) {
        // The cast pointer shares ownership with the Value, so the object lives at least as long
        // as the result.
        if (v.isNil()) return nullptr;
        if (v.type() == ValueType::Object)
            if (auto p = std::dynamic_pointer_cast<U>(v.AsObject())) return p;
        detail::WrongObject<U>(v);
    }
    static Value To(const std::shared_ptr<U>& p) {
        return Value(std::static_pointer_cast<Object>(p));
    }
};

template <class U>
struct Convert<std::weak_ptr<U>, std::enable_if_t<std::is_base_of_v<Object, U>>> {
    static TypeRef Type() { return detail::ObjectType<U>(); }
    // The temporary shared_ptr is gone on return, so the result does not keep the object alive.
    static std::weak_ptr<U> From(const Value& v) { return Convert<std::shared_ptr<U>>::From(v); }
    // An expired pointer locks to null and converts as a null shared_ptr does.
    static Value To(const std::weak_ptr<U>& p) { return Convert<std::shared_ptr<U>>::To(p.lock()); }
};

// Both std::vector<int> and std::vector<std::string> declare the kind List, so overloads that
// differ just in element type tie and the first registered is chosen. Element types are checked in
// From, where one bad element makes the whole conversion throw. Nested vectors convert
// recursively.
template <class T>
struct Convert<std::vector<T>,
               std::enable_if_t<!std::is_same_v<T, uint8_t> && !std::is_same_v<T, Value>>> {
    static TypeRef Type() { return {ValueType::List}; }
    static std::vector<T> From(const Value& v) {
        std::vector<T> out;
        for (const Value& e : v.AsList()) out.push_back(Convert<T>::From(e));
        return out;
    }
    static Value To(const std::vector<T>& l) {
        ValueList out;
        out.reserve(l.size());
        for (const T& e : l) out.push_back(Convert<T>::To(e));
        return Value(std::move(out));
    }
};

// Holds a converted argument for the length of one call; text is passed by reference.
template <class T>
struct ArgHolder {
    // decay_t drops the reference some From functions return, so those arguments are copied into
    // the holder.
    std::decay_t<decltype(Convert<T>::From(std::declval<const Value&>()))> value;
    ArgHolder(const Value& v) : value(Convert<T>::From(v)) {}
    auto& get() { return value; }
};

template <>
struct ArgHolder<std::string> {
    // Points at the Value's own text when there is some, avoiding a copy, and otherwise at `own`.
    // Both the Value and this holder must therefore outlive the call.
    const std::string* p;
    std::string own;
    ArgHolder(const Value& v) {
        if (v.type() == ValueType::Text) {
            p = &v.textUnchecked();
        } else {
            own = v.AsBytesOrText();
            p = &own;
        }
    }
    const std::string& get() { return *p; }
};

template <>
struct ArgHolder<Value> {
    // Refers to the caller's argument without copying it, so the argument must outlive the holder.
    const Value& value;
    ArgHolder(const Value& v) : value(v) {}
    const Value& get() { return value; }
};

template <>
struct ArgHolder<ValueList> {
    // Avoids copying the whole list; the reference is valid while the argument's list is.
    const ValueList& value;
    ArgHolder(const Value& v) : value(v.AsList()) {}
    const ValueList& get() { return value; }
};

// decay_t strips references and const, so a const std::string& uses Convert<std::string>, and a
// string literal decays to const char* and uses that one.
template <class T>
Value ToValue(T&& v) {
    return Convert<std::decay_t<T>>::To(std::forward<T>(v));
}

}  // namespace lumora::engine
