#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/NativeCall.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {

class ClassInfo;
class Engine;

// The declared type of a parameter, result, field or property.
struct TypeRef {
    ValueType type = ValueType::Nil;              // Nil for a result: returns nothing
    const std::type_info* cppClass = nullptr;     // for Object: the C++ class, named lazily
    bool (*isInstance)(const Object*) = nullptr;  // for Object: does a value fit
    bool nullable = true;                         // for Object and Function parameters
    uint8_t intBits = 64;                         // for Integer: the C++ type's width
    bool intUnsigned = false;
    bool isEnum = false;  // an Integer that is an enumeration

    // The registered name of the object class ("Transform"), or the kind's name.
    std::string Name() const;
    // Would a value of this kind be accepted (after the usual integer/number, text/bytes
    // conversions)?
    bool Accepts(const Value& v) const;
    // Accepted without a conversion; breaks ties between overloads.
    bool Exact(const Value& v) const;
};

// Every call carries the engine it is made for (the one the calling script state serves, or
// the one sending a message), null when the caller has none: a static surface registered with
// `Engine&` first reaches its engine through it and fails cleanly without one.
using Invoker = std::function<Value(Object* self, std::span<const Value> args, Engine* engine)>;
using Getter = std::function<Value(Object* self, Engine* engine)>;
using Setter = std::function<void(Object* self, const Value& v, Engine* engine)>;
using EventAccessor =
    std::function<void(Object* self, const std::shared_ptr<ScriptFunction>& f, Engine* engine)>;

struct Overload {
    std::vector<TypeRef> params;
    TypeRef result;
    Invoker invoke;
    NativeCall native;  // the same call for plain-valued members, or empty
    // For the API reference: the parameters' names (empty when not given) and one line.
    std::vector<std::string> paramNames;
    std::string doc;
};

struct MethodInfo {
    std::string name;
    bool isStatic = false;
    // Reached by SendMessage (a host's or a plugin's message) only, never from scripts.
    bool messageOnly = false;
    std::vector<Overload> overloads;

    // Picks the overload for these arguments: by count, then by kind (exact kinds first).
    // Throws ReflectError naming `owner.name` when none fits.
    const Overload& Resolve(std::span<const Value> args, std::string_view owner) const;
};

// A property is read through `get` and written through `set`; a read-only one has no setter, a
// write-only one no getter. A field is a property backed by a data member.
struct PropertyInfo {
    std::string name;
    bool isStatic = false;
    bool isField = false;
    TypeRef type;
    Getter get;
    Setter set;
    NativeCall nativeGet;  // the getter for plain-valued properties, or empty
    std::string doc;       // one line for the API reference
    bool readable() const { return static_cast<bool>(get); }
    bool writable() const { return static_cast<bool>(set); }
};

// An event scripts subscribe to with a function (`obj.onClick:Add(f)` style in the binding).
struct EventInfo {
    std::string name;
    bool isStatic = false;
    EventAccessor add;
    EventAccessor remove;
    std::string doc;
    // What the event passes its listeners, when the registration says (EventArgs).
    bool argsKnown = false;
    std::vector<TypeRef> args;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
    std::string doc;
};

class ClassInfo {
public:
    ClassInfo(std::string name, const std::type_info* cppType)
        : m_name(std::move(name)), m_cppType(cppType) {}

    const std::string& name() const { return m_name; }
    const std::type_info* cppType() const { return m_cppType; }
    const std::string& baseName() const { return m_baseName; }
    // Resolved on first use: classes register from separate files in no fixed order.
    const ClassInfo* base() const;
    bool IsA(const ClassInfo* other) const;
    bool IsA(std::string_view className) const;
    // No instances: a static class (Time, Util, AppConst).
    bool isStatic() const { return m_isStatic; }
    bool constructible() const { return !m_constructor.overloads.empty(); }
    // One line saying what the class is, for the API reference (empty when not given).
    const std::string& doc() const { return m_doc; }

    // Lookups search this class, then its bases.
    const MethodInfo* FindMethod(std::string_view name) const;
    const PropertyInfo* FindProperty(std::string_view name) const;
    const EventInfo* FindEvent(std::string_view name) const;

    // By-name access with checked arguments; throw ReflectError on any misuse.
    // `engine` is the call's context (see Invoker).
    Value Invoke(Object* self, std::string_view method, std::span<const Value> args,
                 Engine* engine = nullptr) const;
    Value InvokeStatic(std::string_view method, std::span<const Value> args,
                       Engine* engine = nullptr) const {
        return Invoke(nullptr, method, args, engine);
    }
    Value Get(Object* self, std::string_view property, Engine* engine = nullptr) const;
    void Set(Object* self, std::string_view property, const Value& v,
             Engine* engine = nullptr) const;
    void AddListener(Object* self, std::string_view event, const std::shared_ptr<ScriptFunction>& f,
                     Engine* engine = nullptr) const;
    void RemoveListener(Object* self, std::string_view event,
                        const std::shared_ptr<ScriptFunction>& f, Engine* engine = nullptr) const;
    std::shared_ptr<Object> Create(std::span<const Value> args, Engine* engine = nullptr) const;

    // This class's own members (bases not included), sorted by name.
    const std::map<std::string, MethodInfo, std::less<>>& methods() const { return m_methods; }
    const std::map<std::string, PropertyInfo, std::less<>>& properties() const {
        return m_properties;
    }
    const std::map<std::string, EventInfo, std::less<>>& events() const { return m_events; }
    const MethodInfo& constructor() const { return m_constructor; }

    // Building (ClassBuilder uses these).
    void SetBase(std::string name) { m_baseName = std::move(name); }
    void SetStatic(bool s) { m_isStatic = s; }
    void SetDoc(std::string line) { m_doc = std::move(line); }
    MethodInfo& AddMethod(const std::string& name, bool isStatic);
    MethodInfo& constructorMut() { return m_constructor; }
    PropertyInfo& AddProperty(const std::string& name);
    EventInfo& AddEvent(const std::string& name);

private:
    void CheckSelf(Object* self, std::string_view member, bool isStatic) const;

    std::string m_name;
    const std::type_info* m_cppType;
    std::string m_baseName;
    bool m_isStatic = false;
    std::string m_doc;
    mutable std::atomic<const ClassInfo*> m_base{nullptr};
    std::map<std::string, MethodInfo, std::less<>> m_methods;
    std::map<std::string, PropertyInfo, std::less<>> m_properties;
    std::map<std::string, EventInfo, std::less<>> m_events;
    MethodInfo m_constructor;
};

}  // namespace lumora::engine
