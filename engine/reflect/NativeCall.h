#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace lumora::engine {

// The typed way into a method or property whose parameters and result are plain values: a
// binding reads the arguments straight off its own stack into NativeArgs and calls through `fn`,
// with no Value, no std::function and no overload resolution. ClassBuilder fills one in at
// registration from the typed member pointer (or a captureless lambda); members of other types
// leave `fn` null and take the generic path.
enum class NativeType : uint8_t { Void, Bool, Integer, Number, Text, Object };

struct NativeArg {
    double number = 0;
    bool boolean = false;
    std::string_view text;
};

struct NativeResult {
    NativeType type = NativeType::Void;
    double number = 0;
    bool boolean = false;
    std::string text;
    Object* object = nullptr;
    std::shared_ptr<Object> objectRef;
};

struct NativeCall {
    static constexpr size_t kMaxArgs = 4;
    // False when an argument is outside what this path converts exactly (a fraction for an
    // integer, a number beyond 64 bits): nothing was called, the generic path takes over.
    using Fn = bool (*)(const NativeCall& c, Object* self, const NativeArg* args, NativeResult& r);

    Fn fn = nullptr;
    uint8_t arity = 0;
    NativeType params[kMaxArgs] = {};
    NativeType result = NativeType::Void;
    alignas(std::max_align_t) unsigned char target[2 * sizeof(void*)] = {};

    explicit operator bool() const { return fn != nullptr; }
};

namespace native {

template <class P>
constexpr NativeType ParamType() {
    using T = std::remove_cvref_t<P>;
    if constexpr (std::is_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>)
        return NativeType::Void;  // out-parameters: not a plain value
    else if constexpr (std::is_same_v<T, bool>)
        return NativeType::Bool;
    else if constexpr (std::is_integral_v<T>)
        return NativeType::Integer;
    else if constexpr (std::is_floating_point_v<T>)
        return NativeType::Number;
    else if constexpr (std::is_same_v<T, std::string>)
        return NativeType::Text;
    else
        return NativeType::Void;
}

template <class T>
struct IsObjectResult : std::false_type {};
template <class U>
struct IsObjectResult<std::shared_ptr<U>> : std::is_base_of<Object, U> {};
template <class U>
struct IsObjectResult<U*> : std::is_base_of<Object, std::remove_cv_t<U>> {};

template <class R>
constexpr NativeType ResultType() {
    using T = std::remove_cvref_t<R>;
    if constexpr (std::is_void_v<R>)
        return NativeType::Void;
    else if constexpr (IsObjectResult<T>::value)
        return NativeType::Object;
    else if constexpr (ParamType<T>() == NativeType::Void)
        return NativeType::Void;  // unsupported; Supported() below rules it out
    else
        return ParamType<T>();
}

template <class R, class... A>
constexpr bool Supported() {
    constexpr bool resultOk = std::is_void_v<R> || ResultType<R>() != NativeType::Void;
    return resultOk && sizeof...(A) <= NativeCall::kMaxArgs &&
           ((ParamType<A>() != NativeType::Void) && ...);
}

// Integers come exact or not at all: the generic path owns every other conversion.
inline bool IntegerArg(const NativeArg& a, int64_t& out) {
    const double d = a.number;
    if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)) return false;
    out = static_cast<int64_t>(d);
    return static_cast<double>(out) == d;
}

template <class P>
struct Holder {
    using T = std::remove_cvref_t<P>;
    T value{};
    bool Load(const NativeArg& a) {
        if constexpr (std::is_same_v<T, bool>) {
            value = a.boolean;
        } else if constexpr (std::is_integral_v<T>) {
            int64_t i = 0;
            if (!IntegerArg(a, i)) return false;
            value = static_cast<T>(i);
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(a.number);
        } else {
            value.assign(a.text.data(), a.text.size());
        }
        return true;
    }
};

template <class R>
void Store(NativeResult& r, R&& v) {
    using T = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<T, bool>) {
        r.boolean = v;
    } else if constexpr (std::is_arithmetic_v<T>) {
        r.number = static_cast<double>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        r.text = std::forward<R>(v);
    } else if constexpr (std::is_pointer_v<T>) {
        r.object = const_cast<Object*>(static_cast<const Object*>(v));
    } else {
        r.objectRef = std::static_pointer_cast<Object>(std::forward<R>(v));
        r.object = r.objectRef.get();
    }
}

// Calls `call(args...)` once every argument has loaded.
template <class R, class... A, class Call, size_t... I>
bool Invoke(Call&& call, const NativeArg* args, NativeResult& r, std::index_sequence<I...>) {
    [[maybe_unused]] std::tuple<Holder<A>...> h;
    if (!(std::get<I>(h).Load(args[I]) && ...)) return false;
    if constexpr (std::is_void_v<R>) {
        call(std::get<I>(h).value...);
    } else {
        Store(r, call(std::get<I>(h).value...));
    }
    return true;
}

template <class F>
F& Target(const NativeCall& c) {
    return *std::launder(reinterpret_cast<F*>(const_cast<unsigned char*>(c.target)));
}

// For T's member M of type F: `R (C::*)(A...) [const]`.
template <class T, class F, class R, class... A>
NativeCall ForMember(F f) {
    NativeCall c;
    if constexpr (Supported<R, A...>() && sizeof(F) <= sizeof(c.target) &&
                  std::is_trivially_copyable_v<F>) {
        std::memcpy(c.target, &f, sizeof f);
        c.arity = sizeof...(A);
        size_t i = 0;
        ((c.params[i++] = ParamType<A>()), ...);
        c.result = ResultType<R>();
        c.fn = [](const NativeCall& nc, Object* self, const NativeArg* args, NativeResult& r) {
            F m = Target<F>(nc);
            T* t = static_cast<T*>(self);
            return Invoke<R, A...>(
                [t, m](auto&&... a) -> decltype(auto) {
                    return (t->*m)(std::forward<decltype(a)>(a)...);
                },
                args, r, std::index_sequence_for<A...>{});
        };
    }
    return c;
}

// For a captureless lambda taking the instance (T& or T*) first.
template <class T, class F, class R, class Self, class... A>
NativeCall ForLambda() {
    NativeCall c;
    if constexpr (Supported<R, A...>() && std::is_empty_v<F> &&
                  std::is_default_constructible_v<F>) {
        c.arity = sizeof...(A);
        size_t i = 0;
        ((c.params[i++] = ParamType<A>()), ...);
        c.result = ResultType<R>();
        c.fn = [](const NativeCall&, Object* self, const NativeArg* args, NativeResult& r) {
            T* t = static_cast<T*>(self);
            return Invoke<R, A...>(
                [t](auto&&... a) -> decltype(auto) {
                    if constexpr (std::is_pointer_v<std::remove_reference_t<Self>>)
                        return F{}(t, std::forward<decltype(a)>(a)...);
                    else
                        return F{}(*t, std::forward<decltype(a)>(a)...);
                },
                args, r, std::index_sequence_for<A...>{});
        };
    }
    return c;
}

}  // namespace native
}  // namespace lumora::engine
