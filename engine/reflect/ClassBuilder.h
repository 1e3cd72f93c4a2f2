#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/reflect/Convert.h"
#include "engine/reflect/NativeCall.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"

namespace lumora::engine {

namespace detail {

// Signature of a callable: function pointer, member function pointer or lambda.
template <class F>
struct FnTraits;
template <class R, class... A>
struct FnTraits<R (*)(A...)> {
    using Ret = R;
    using Args = std::tuple<A...>;
    static constexpr bool isMember = false;
};
template <class R, class... A>
struct FnTraits<R (*)(A...) noexcept> : FnTraits<R (*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...)> {
    using Ret = R;
    using Args = std::tuple<A...>;
    using Class = C;
    static constexpr bool isMember = true;
};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) noexcept> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const noexcept> : FnTraits<R (C::*)(A...)> {};

// Lambdas: the traits of operator() with the closure class dropped.
template <class F>
requires requires {
    &F::operator();
}
struct FnTraits<F> {
    using Op = FnTraits<decltype(&F::operator())>;
    using Ret = typename Op::Ret;
    using Args = typename Op::Args;
    static constexpr bool isMember = false;
};

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class Tuple, size_t Skip, size_t... I>
std::vector<TypeRef> ParamTypes(std::index_sequence<I...>) {
    return {Convert<Plain<std::tuple_element_t<I + Skip, Tuple>>>::Type()...};
}

template <class R>
TypeRef ResultType() {
    if constexpr (std::is_void_v<R>)
        return {ValueType::Nil};
    else
        return Convert<Plain<R>>::Type();
}

// Calls `call(args...)` with each Value converted to its parameter type and converts the result.
template <class R, class Tuple, size_t Skip, class Call, size_t... I>
Value Apply(Call&& call, [[maybe_unused]] std::span<const Value> args, std::index_sequence<I...>) {
    std::tuple<ArgHolder<Plain<std::tuple_element_t<I + Skip, Tuple>>>...> h(args[I]...);
    if constexpr (std::is_void_v<R>) {
        call(std::get<I>(h).get()...);
        return {};
    } else {
        return ToValue(call(std::get<I>(h).get()...));
    }
}

// The typed fast path of a member (member pointer) or of a captureless lambda taking the
// instance first; empty for anything else.
template <class T, class F, size_t Skip>
NativeCall NativeFor(const F& f) {
    using Tr = FnTraits<F>;
    using R = typename Tr::Ret;
    if constexpr (Tr::isMember) {
        return [&]<class... A>(std::tuple<A...>*) {
            return native::ForMember<T, F, R, A...>(f);
        }(static_cast<typename Tr::Args*>(nullptr));
    } else if constexpr (Skip == 1) {
        return [&]<class S, class... A>(std::tuple<S, A...>*) {
            return native::ForLambda<T, F, R, S, A...>();
        }(static_cast<typename Tr::Args*>(nullptr));
    } else {
        return {};
    }
}

// A static surface whose first parameter is `Engine&` (a method lambda's: right after the
// instance) is given the call's engine there.
template <class Tuple, size_t At = 0>
constexpr bool TakesEngine() {
    if constexpr (std::tuple_size_v<Tuple> <= At)
        return false;
    else
        return std::is_same_v<std::tuple_element_t<At, Tuple>, Engine&>;
}

inline Engine& NeedEngine(Engine* e, const std::string& member) {
    if (!e) throw ReflectError("'" + member + "' needs an engine, and this call has none");
    return *e;
}

// Calls a static getter, setter or accessor with the engine first when it asks for one.
template <class F, class... A>
decltype(auto) CallStatic(F& f, Engine* e, const std::string& member, A&&... a) {
    if constexpr (std::is_invocable_v<F&, Engine&, A...>)
        return f(NeedEngine(e, member), std::forward<A>(a)...);
    else
        return f(std::forward<A>(a)...);
}

template <class T, class Self>
decltype(auto) AdaptSelf(Object* self) {
    T* t = static_cast<T*>(self);
    if constexpr (std::is_pointer_v<Self>)
        return t;
    else
        return (*t);
}

}  // namespace detail

// Typed registration of one class. Use it from a file beside the class:
//
//   static lumora::engine::ClassRegistrar<GameObject> reg{"GameObject", [](auto& c) {
//       c.Base("Object");
//       c.Method("SetActive", &GameObject::SetActive);
//       c.Property("activeSelf", &GameObject::activeSelf);
//       c.Property("name", &Object::name, &Object::setName);
//       c.StaticMethod("Find",
//                      [](Engine& e, const std::string& n) { return e.FindGameObject(n); });
//   }};
//
// Calling Method twice with one name adds an overload. A member may also be a lambda taking the
// instance first (`[](GameObject& g, int n) {...}`). T may be a tag type for a static class.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : m_info(info) {}
    ClassInfo& info() { return m_info; }

    ClassBuilder& Base(std::string name) {
        m_info.SetBase(std::move(name));
        m_last = {};
        return *this;
    }
    ClassBuilder& Static() {
        m_info.SetStatic(true);
        m_last = {};
        return *this;
    }

    // One line for the API reference about what was added last: a member (one overload of a
    // method or constructor, with its parameters' names in order), or the class itself when
    // nothing was yet or the last call was Base or Static:
    //
    //   c.Base("Component").Doc("Position of an object in the scene tree");
    //   c.Method("SetParent", &Transform::SetParent).Doc("Moves under another parent", {"parent"});
    ClassBuilder& Doc(std::string line, std::vector<std::string> params = {}) {
        if (!m_last.doc) {
            m_info.SetDoc(std::move(line));
            return *this;
        }
        *m_last.doc = std::move(line);
        if (m_last.overload) m_last.overload->paramNames = std::move(params);
        return *this;
    }

    // A constructor forwarding to std::make_shared<T>(Args...).
    template <class... Args>
    ClassBuilder& Constructor() {
        if constexpr (std::is_base_of_v<Component, T>)
            return Factory([](Args... a) { return MakeComponent<T>(std::move(a)...); });
        else
            return Factory([](Args... a) { return std::make_shared<T>(std::move(a)...); });
    }
    // A constructor from a callable returning shared_ptr<T> (or a base).
    template <class F>
    ClassBuilder& Factory(F f) {
        Described(AddOverload<F, 0>(m_info.constructorMut(), nullptr, std::move(f), false));
        return *this;
    }

    template <class F>
    ClassBuilder& Method(const std::string& name, F f) {
        using Tr = detail::FnTraits<F>;
        if constexpr (Tr::isMember) {
            Described(AddOverload<F, 0>(m_info.AddMethod(name, false), &m_info, f, true));
        } else {
            Described(
                AddOverload<F, 1>(m_info.AddMethod(name, false), &m_info, std::move(f), true));
        }
        return *this;
    }

    // A method that only SendMessage reaches: the scripts do not see it.
    template <class F>
    ClassBuilder& Receiver(const std::string& name, F f) {
        Method(name, std::move(f));
        m_info.AddMethod(name, false).messageOnly = true;
        return *this;
    }

    template <class F>
    ClassBuilder& StaticMethod(const std::string& name, F f) {
        Described(AddOverload<F, 0>(m_info.AddMethod(name, true), &m_info, std::move(f), false));
        return *this;
    }

    // Read-only property from a getter (member function or lambda taking the instance).
    template <class G>
    ClassBuilder& Property(const std::string& name, G get) {
        PropertyInfo& p = Prop(name);
        SetGetter(p, std::move(get));
        return *this;
    }
    template <class G, class S>
    ClassBuilder& Property(const std::string& name, G get, S set) {
        PropertyInfo& p = Prop(name);
        SetGetter(p, std::move(get));
        SetSetter(p, std::move(set));
        return *this;
    }
    template <class S>
    ClassBuilder& WriteOnlyProperty(const std::string& name, S set) {
        PropertyInfo& p = Prop(name);
        SetSetter(p, std::move(set));
        return *this;
    }

    template <class M, class C>
    ClassBuilder& Field(const std::string& name, M C::*member) {
        PropertyInfo& p = Prop(name);
        p.isField = true;
        p.type = Convert<M>::Type();
        p.get = [member](Object* self, Engine*) { return ToValue(static_cast<T*>(self)->*member); };
        p.set = [member](Object* self, const Value& v, Engine*) {
            static_cast<T*>(self)->*member = Convert<M>::From(v);
        };
        return *this;
    }
    template <class M, class C>
    ClassBuilder& ReadOnlyField(const std::string& name, M C::*member) {
        PropertyInfo& p = Prop(name);
        p.isField = true;
        p.type = Convert<M>::Type();
        p.get = [member](Object* self, Engine*) { return ToValue(static_cast<T*>(self)->*member); };
        return *this;
    }

    // Static property from callables taking no instance: get() and set(value), each optionally
    // with `Engine&` first for the engine the call is made for.
    template <class G>
    ClassBuilder& StaticProperty(const std::string& name, G get) {
        PropertyInfo& p = Prop(name);
        p.isStatic = true;
        p.type = detail::ResultType<typename detail::FnTraits<G>::Ret>();
        p.get = [get, member = Member(name)](Object*, Engine* e) mutable {
            return ToValue(detail::CallStatic(get, e, member));
        };
        return *this;
    }
    template <class G, class S>
    ClassBuilder& StaticProperty(const std::string& name, G get, S set) {
        StaticProperty(name, std::move(get));
        PropertyInfo& p = Prop(name);
        p.set = StaticSetter(name, std::move(set));
        return *this;
    }
    template <class S>
    ClassBuilder& StaticWriteOnlyProperty(const std::string& name, S set) {
        PropertyInfo& p = Prop(name);
        p.isStatic = true;
        p.type = Convert<SetterArg<S>>::Type();
        p.set = StaticSetter(name, std::move(set));
        return *this;
    }
    // A static variable scripts read and write.
    template <class V>
    ClassBuilder& StaticField(const std::string& name, V* var) {
        PropertyInfo& p = Prop(name);
        p.isStatic = true;
        p.isField = true;
        p.type = Convert<V>::Type();
        p.get = [var](Object*, Engine*) { return ToValue(*var); };
        p.set = [var](Object*, const Value& v, Engine*) { *var = Convert<V>::From(v); };
        return *this;
    }
    template <class V>
    ClassBuilder& StaticConst(const std::string& name, V value) {
        PropertyInfo& p = Prop(name);
        p.isStatic = true;
        p.type = Convert<V>::Type();
        p.get = [value](Object*, Engine*) { return ToValue(value); };
        return *this;
    }

    // An event: add and remove take the instance and the script function.
    template <class A, class R>
    ClassBuilder& Event(const std::string& name, A add, R remove) {
        EventInfo& e = m_info.AddEvent(name);
        Described(e.doc);
        m_lastEvent = &e;
        e.add = Accessor(std::move(add));
        e.remove = Accessor(std::move(remove));
        return *this;
    }
    // The kinds of the values the event just added passes its listeners:
    //   c.Event("onValueChanged", add, remove).template EventArgs<float>();
    template <class... A>
    ClassBuilder& EventArgs() {
        if (m_lastEvent) {
            m_lastEvent->argsKnown = true;
            m_lastEvent->args = {Convert<detail::Plain<A>>::Type()...};
        }
        return *this;
    }

    template <class A, class R>
    ClassBuilder& StaticEvent(const std::string& name, A add, R remove) {
        EventInfo& e = m_info.AddEvent(name);
        Described(e.doc);
        m_lastEvent = &e;
        e.isStatic = true;
        e.add = [add, member = Member(name)](Object*, const std::shared_ptr<ScriptFunction>& f,
                                             Engine* en) mutable {
            detail::CallStatic(add, en, member, f);
        };
        e.remove = [remove, member = Member(name)](
                       Object*, const std::shared_ptr<ScriptFunction>& f, Engine* en) mutable {
            detail::CallStatic(remove, en, member, f);
        };
        return *this;
    }

private:
    template <class F, size_t Skip>
    Overload& AddOverload(MethodInfo& m, ClassInfo*, F f, bool withSelf) {
        using Tr = detail::FnTraits<F>;
        using Args = typename Tr::Args;
        using R = typename Tr::Ret;
        // A static surface or factory asking for the engine: not a script parameter.
        constexpr bool ctx = !Tr::isMember && detail::TakesEngine<Args, Skip>();
        constexpr size_t skip = Skip + (ctx ? 1 : 0);
        constexpr size_t n = std::tuple_size_v<Args> - skip;
        Overload o;
        o.params = detail::ParamTypes<Args, skip>(std::make_index_sequence<n>{});
        o.result = detail::ResultType<R>();
        if (withSelf) o.native = detail::NativeFor<T, F, Skip>(f);
        if constexpr (Tr::isMember) {
            o.invoke = [f](Object* self, std::span<const Value> args, Engine*) {
                T* t = static_cast<T*>(self);
                return detail::Apply<R, Args, 0>(
                    [t, f](auto&&... a) -> decltype(auto) {
                        return (t->*f)(std::forward<decltype(a)>(a)...);
                    },
                    args, std::make_index_sequence<n>{});
            };
        } else if constexpr (Skip == 1 && ctx) {
            using SelfArg = std::tuple_element_t<0, Args>;
            o.invoke = [f, member = Member(m.name)](Object* self, std::span<const Value> args,
                                                    Engine* e) mutable {
                decltype(auto) s = detail::AdaptSelf<T, std::remove_reference_t<SelfArg>>(self);
                Engine& eng = detail::NeedEngine(e, member);
                return detail::Apply<R, Args, 2>(
                    [&s, &eng, &f](auto&&... a) -> decltype(auto) {
                        return f(s, eng, std::forward<decltype(a)>(a)...);
                    },
                    args, std::make_index_sequence<n>{});
            };
        } else if constexpr (Skip == 1) {
            using SelfArg = std::tuple_element_t<0, Args>;
            o.invoke = [f](Object* self, std::span<const Value> args, Engine*) mutable {
                decltype(auto) s = detail::AdaptSelf<T, std::remove_reference_t<SelfArg>>(self);
                return detail::Apply<R, Args, 1>(
                    [&s, &f](auto&&... a) -> decltype(auto) {
                        return f(s, std::forward<decltype(a)>(a)...);
                    },
                    args, std::make_index_sequence<n>{});
            };
        } else if constexpr (ctx) {
            o.invoke = [f, member = Member(m.name)](Object*, std::span<const Value> args,
                                                    Engine* e) mutable {
                Engine& eng = detail::NeedEngine(e, member);
                return detail::Apply<R, Args, 1>(
                    [&eng, &f](auto&&... a) -> decltype(auto) {
                        return f(eng, std::forward<decltype(a)>(a)...);
                    },
                    args, std::make_index_sequence<n>{});
            };
        } else {
            o.invoke = [f](Object*, std::span<const Value> args, Engine*) mutable {
                return detail::Apply<R, Args, 0>(
                    [&f](auto&&... a) -> decltype(auto) {
                        return f(std::forward<decltype(a)>(a)...);
                    },
                    args, std::make_index_sequence<n>{});
            };
        }
        (void)withSelf;
        m.overloads.push_back(std::move(o));
        return m.overloads.back();
    }

    std::string Member(const std::string& name) const { return m_info.name() + "." + name; }

    // The value a static setter takes, after the engine when it asks for one.
    template <class S>
    using SetterArg = detail::Plain<
        std::tuple_element_t<detail::TakesEngine<typename detail::FnTraits<S>::Args>() ? 1 : 0,
                             typename detail::FnTraits<S>::Args>>;

    template <class S>
    Setter StaticSetter(const std::string& name, S set) {
        using A = SetterArg<S>;
        return [set, member = Member(name)](Object*, const Value& v, Engine* e) mutable {
            detail::CallStatic(set, e, member, ArgHolder<A>(v).get());
        };
    }

    PropertyInfo& Prop(const std::string& name) {
        PropertyInfo& p = m_info.AddProperty(name);
        Described(p.doc);
        return p;
    }
    void Described(std::string& doc) {
        m_last = {&doc, nullptr};
        m_lastEvent = nullptr;
    }
    void Described(Overload& o) {
        m_last = {&o.doc, &o};
        m_lastEvent = nullptr;
    }

    template <class G>
    static void SetGetter(PropertyInfo& p, G get) {
        using Tr = detail::FnTraits<G>;
        p.type = detail::ResultType<typename Tr::Ret>();
        p.nativeGet = detail::NativeFor < T, G, Tr::isMember ? 0 : 1 > (get);
        if constexpr (Tr::isMember) {
            p.get = [get](Object* self, Engine*) {
                return ToValue((static_cast<T*>(self)->*get)());
            };
        } else {
            using SelfArg = std::remove_reference_t<std::tuple_element_t<0, typename Tr::Args>>;
            p.get = [get](Object* self, Engine*) {
                return ToValue(get(detail::AdaptSelf<T, SelfArg>(self)));
            };
        }
    }

    template <class S>
    static void SetSetter(PropertyInfo& p, S set) {
        using Tr = detail::FnTraits<S>;
        if constexpr (Tr::isMember) {
            using A = detail::Plain<std::tuple_element_t<0, typename Tr::Args>>;
            if (p.type.type == ValueType::Nil) p.type = Convert<A>::Type();
            p.set = [set](Object* self, const Value& v, Engine*) {
                (static_cast<T*>(self)->*set)(ArgHolder<A>(v).get());
            };
        } else {
            using SelfArg = std::remove_reference_t<std::tuple_element_t<0, typename Tr::Args>>;
            using A = detail::Plain<std::tuple_element_t<1, typename Tr::Args>>;
            if (p.type.type == ValueType::Nil) p.type = Convert<A>::Type();
            p.set = [set](Object* self, const Value& v, Engine*) {
                set(detail::AdaptSelf<T, SelfArg>(self), ArgHolder<A>(v).get());
            };
        }
    }

    template <class A>
    static EventAccessor Accessor(A a) {
        using Tr = detail::FnTraits<A>;
        if constexpr (Tr::isMember) {
            return [a](Object* self, const std::shared_ptr<ScriptFunction>& f, Engine*) {
                (static_cast<T*>(self)->*a)(f);
            };
        } else {
            using SelfArg = std::remove_reference_t<std::tuple_element_t<0, typename Tr::Args>>;
            return [a](Object* self, const std::shared_ptr<ScriptFunction>& f, Engine*) {
                a(detail::AdaptSelf<T, SelfArg>(self), f);
            };
        }
    }

    struct Last {
        std::string* doc = nullptr;  // null: the class
        Overload* overload = nullptr;
    };
    ClassInfo& m_info;
    // Valid until the next addition: only an addition to the same method moves its overloads.
    Last m_last;
    EventInfo* m_lastEvent = nullptr;
};

// File-level registrar: runs the registration during static initialisation.
template <class T>
struct ClassRegistrar {
    template <class Fn>
    ClassRegistrar(const std::string& name, Fn fn) {
        const std::type_info* t = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) t = &typeid(T);
        ClassBuilder<T> b(Registry::Instance().Declare(name, t));
        fn(b);
    }
};

// File-level registrar of an enum: {"UILayer", {{"Layer1", 0}, {"Layer2", 1}}}.
// An optional third argument is its line for the API reference.
struct EnumRegistrar {
    EnumRegistrar(const std::string& name, std::vector<std::pair<std::string, int64_t>> values,
                  std::string doc = {}) {
        EnumInfo& e = Registry::Instance().DeclareEnum(name);
        e.values = std::move(values);
        if (!doc.empty()) e.doc = std::move(doc);
    }
};

}  // namespace lumora::engine
