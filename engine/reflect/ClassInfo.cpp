/*
 * Gives by-name access to the methods, properties and events of registered classes. A call finds
 * the member on the class itself or the nearest base that has it, checks the instance with
 * CheckSelf, fits arguments or a new property value to the declared TypeRefs, then runs the stored
 * callable. Misuse found in these steps throws a ReflectError before that callable runs. Base
 * classes are linked by name through the Registry, so a base must be registered before a lookup
 * can reach its members.
 */
#include "engine/reflect/ClassInfo.h"

#include "engine/core/Object.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Registry.h"

namespace lumora::engine {

// The class name is looked up when asked for, so a TypeRef can be built before its class
// registers. A class the Registry does not know reads as "Object".
std::string TypeRef::Name() const {
    if (type == ValueType::Object && cppClass) {
        if (const ClassInfo* c = Registry::Instance().FindByType(*cppClass)) return c->name();
        return "Object";
    }
    return ValueTypeName(type);
}

bool TypeRef::Accepts(const Value& v) const {
    switch (type) {
        case ValueType::Any:
            return true;
        case ValueType::Nil:
            return v.isNil();
        // Either numeric kind fits either parameter; the conversion itself happens later, in
        // Convert<T>::From.
        case ValueType::Integer:
        case ValueType::Number:
            return v.isNumeric();
        case ValueType::Text:
        case ValueType::Bytes:
            return v.type() == ValueType::Text || v.type() == ValueType::Bytes;
        case ValueType::Object:
            // Nil is settled first, because objectUnchecked below needs a value that holds an
            // object.
            if (v.isNil()) return nullable;
            return v.type() == ValueType::Object &&
                   (!isInstance || isInstance(v.objectUnchecked()));
        case ValueType::Function:
            return v.type() == ValueType::Function || (v.isNil() && nullable);
        default:
            return v.type() == type;
    }
}

bool TypeRef::Exact(const Value& v) const {
    // Nil can be accepted for an object parameter but is not exact, so an overload of another kind
    // that matches nil exactly wins.
    if (type == ValueType::Object) return v.type() == ValueType::Object && Accepts(v);
    return v.type() == type;
}

// Scores each overload of the right length by how many arguments need no conversion. With
// overloads (Integer) and (Number) and one Number argument, both accept it, but they score 0 and
// 1, so the second is chosen. The result refers into `overloads` and is valid while that vector is
// unchanged.
const Overload& MethodInfo::Resolve(std::span<const Value> args, std::string_view owner) const {
    const Overload* countMatch = nullptr;
    const Overload* accepted = nullptr;
    // Starts below zero so that a match with no exact arguments, or with no arguments at all,
    // still counts.
    int bestExact = -1;
    int sameCount = 0;
    for (const Overload& o : overloads) {
        if (o.params.size() != args.size()) continue;
        ++sameCount;
        countMatch = &o;
        bool ok = true;
        int exact = 0;
        for (size_t i = 0; i < args.size() && ok; ++i) {
            ok = o.params[i].Accepts(args[i]);
            exact += o.params[i].Exact(args[i]) ? 1 : 0;
        }
        // The strict comparison keeps the earlier overload on a tie, so registration order
        // matters.
        if (ok && exact > bestExact) {
            accepted = &o;
            bestExact = exact;
        }
    }
    if (accepted) return *accepted;
    std::string where = std::string(owner) + "." + name;
    if (sameCount == 1) {
        // One candidate: name the first argument that does not fit.
        for (size_t i = 0; i < args.size(); ++i) {
            if (!countMatch->params[i].Accepts(args[i]))
                throw ReflectError("bad argument #" + std::to_string(i + 1) + " to '" + where +
                                   "' (" + countMatch->params[i].Name() + " expected, got " +
                                   args[i].typeName() + ")");
        }
    }
    if (sameCount == 0)
        throw ReflectError("no overload of '" + where + "' takes " + std::to_string(args.size()) +
                           " argument" + (args.size() == 1 ? "" : "s"));
    std::string kinds;
    for (size_t i = 0; i < args.size(); ++i)
        kinds += std::string(i ? ", " : "") + args[i].typeName();
    throw ReflectError("no overload of '" + where + "' matches (" + kinds + ")");
}

const ClassInfo* ClassInfo::base() const {
    if (m_baseName.empty()) return nullptr;
    // Acquire pairs with the release store below: a thread that sees the pointer also sees what
    // the storing thread wrote before it. A failed lookup leaves null in the cache, so the next
    // call searches again and can find a base registered since.
    const ClassInfo* b = m_base.load(std::memory_order_acquire);
    if (!b) {
        b = Registry::Instance().Find(m_baseName);
        m_base.store(b, std::memory_order_release);
    }
    return b;
}

// The walk starts at this class, so a class is its own IsA. A null `other` gives false.
bool ClassInfo::IsA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base())
        if (c == other) return true;
    return false;
}

bool ClassInfo::IsA(std::string_view className) const {
    for (const ClassInfo* c = this; c; c = c->base())
        if (c->m_name == className) return true;
    return false;
}

// The nearest class that has the name wins, and its overloads hide those of the same name in a
// base; the two sets are not merged.
const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base()) {
        auto it = c->m_methods.find(name);
        if (it != c->m_methods.end()) return &it->second;
    }
    return nullptr;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base()) {
        auto it = c->m_properties.find(name);
        if (it != c->m_properties.end()) return &it->second;
    }
    return nullptr;
}

const EventInfo* ClassInfo::FindEvent(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->base()) {
        auto it = c->m_events.find(name);
        if (it != c->m_events.end()) return &it->second;
    }
    return nullptr;
}

// Null is tested before destroyed() reads the object. The class test is against this ClassInfo,
// not the base that declared the member, so a base instance is refused when the call is made
// through a derived class. It is skipped when ClassOf returns null.
void ClassInfo::CheckSelf(Object* self, std::string_view member, bool isStatic) const {
    if (isStatic) return;
    if (!self) throw ReflectError("'" + m_name + "." + std::string(member) + "' needs an instance");
    if (self->destroyed())
        throw ReflectError("'" + m_name + "." + std::string(member) + "' used on a destroyed " +
                           m_name);
    const ClassInfo* actual = Registry::Instance().ClassOf(self);
    if (actual && !actual->IsA(this))
        throw ReflectError("'" + m_name + "." + std::string(member) + "' called on a " +
                           actual->name());
}

Value ClassInfo::Invoke(Object* self, std::string_view method, std::span<const Value> args,
                        Engine* engine) const {
    const MethodInfo* m = FindMethod(method);
    if (!m) throw ReflectError("'" + m_name + "' has no method '" + std::string(method) + "'");
    CheckSelf(self, method, m->isStatic);
    // A static method gets a null self even if the caller passed an instance.
    return m->Resolve(args, m_name).invoke(m->isStatic ? nullptr : self, args, engine);
}

Value ClassInfo::Get(Object* self, std::string_view property, Engine* engine) const {
    const PropertyInfo* p = FindProperty(property);
    if (!p) throw ReflectError("'" + m_name + "' has no property '" + std::string(property) + "'");
    // Tested before the call because invoking an empty std::function would throw
    // std::bad_function_call instead of a ReflectError.
    if (!p->readable()) throw ReflectError("'" + m_name + "." + p->name + "' is write-only");
    CheckSelf(self, property, p->isStatic);
    return p->get(self, engine);
}

void ClassInfo::Set(Object* self, std::string_view property, const Value& v, Engine* engine) const {
    const PropertyInfo* p = FindProperty(property);
    if (!p) throw ReflectError("'" + m_name + "' has no property '" + std::string(property) + "'");
    if (!p->writable()) throw ReflectError("'" + m_name + "." + p->name + "' is read-only");
    CheckSelf(self, property, p->isStatic);
    // Checked before the setter runs, so a rejected value leaves the property as it was.
    if (!p->type.Accepts(v))
        throw ReflectError("bad value for '" + m_name + "." + p->name + "' (" + p->type.Name() +
                           " expected, got " + v.typeName() + ")");
    p->set(self, v, engine);
}

void ClassInfo::AddListener(Object* self, std::string_view event,
                            const std::shared_ptr<ScriptFunction>& f, Engine* engine) const {
    const EventInfo* e = FindEvent(event);
    if (!e) throw ReflectError("'" + m_name + "' has no event '" + std::string(event) + "'");
    CheckSelf(self, event, e->isStatic);
    e->add(self, f, engine);
}

void ClassInfo::RemoveListener(Object* self, std::string_view event,
                               const std::shared_ptr<ScriptFunction>& f, Engine* engine) const {
    const EventInfo* e = FindEvent(event);
    if (!e) throw ReflectError("'" + m_name + "' has no event '" + std::string(event) + "'");
    CheckSelf(self, event, e->isStatic);
    e->remove(self, f, engine);
}

// Constructors are overloads of one MethodInfo, so they resolve like a method; there is no
// instance yet, hence the null self.
std::shared_ptr<Object> ClassInfo::Create(std::span<const Value> args, Engine* engine) const {
    if (!constructible()) throw ReflectError("'" + m_name + "' cannot be constructed");
    Value v = m_constructor.Resolve(args, m_name).invoke(nullptr, args, engine);
    return v.AsObject();
}

// A repeated name returns the existing entry, so further overloads can be appended to it; the
// latest isStatic then applies to the whole set. The reference stays valid as more members are
// added, since std::map does not move its nodes.
MethodInfo& ClassInfo::AddMethod(const std::string& name, bool isStatic) {
    MethodInfo& m = m_methods[name];
    m.name = name;
    m.isStatic = isStatic;
    return m;
}

PropertyInfo& ClassInfo::AddProperty(const std::string& name) {
    PropertyInfo& p = m_properties[name];
    p.name = name;
    return p;
}

EventInfo& ClassInfo::AddEvent(const std::string& name) {
    EventInfo& e = m_events[name];
    e.name = name;
    return e;
}

}  // namespace lumora::engine
