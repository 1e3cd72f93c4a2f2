/*
 * Copies a component member by member through its registered class, then redirects the copied
 * references. CloneThroughRegistry gives a copy whose object members still refer to what the
 * original referred to. RemapThroughRegistry needs a map that already holds the copied objects, so
 * it belongs after the cloning. Both walk the members with ForEachMember and log a member that
 * throws without giving up on the others.
 */
#include "engine/scene/RegistryClone.h"

#include <exception>

#include "engine/core/CoreLog.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"

namespace lumora::engine {

namespace {
// The pass loop is outermost, so base-class fields also come before a derived class's properties.
template <class Fn>
void ForEachMember(const ClassInfo* ci, Fn&& fn) {
    // Fields before properties: a property setter may depend on fields (ranges, limits).
    for (int pass = 0; pass < 2; ++pass)
        for (const ClassInfo* k = ci; k; k = k->base())
            for (auto& [name, p] : k->properties())
                if (!p.isStatic && p.readable() && p.writable() && p.isField == (pass == 0)) fn(p);
}
}  // namespace

std::shared_ptr<Component> CloneThroughRegistry(const Component& original) {
    const ClassInfo* ci = Registry::Instance().ClassOf(&original);
    if (!ci || !ci->constructible()) return nullptr;
    std::shared_ptr<Component> copy;
    try {
        copy = std::dynamic_pointer_cast<Component>(ci->Create({}));
    } catch (const std::exception& e) {
        CoreLog(CoreLogLevel::Warning,
                "Instantiate: " + ci->name() + " cannot be made: " + e.what());
        return nullptr;
    }
    if (!copy) return nullptr;
    copy->setName(original.name());
    // The registry getter takes a non-const pointer, although the original is only read here.
    auto* src = const_cast<Component*>(&original);
    ForEachMember(ci, [&](const PropertyInfo& p) {
        try {
            p.set(copy.get(), p.get(src, nullptr), nullptr);
        } catch (const std::exception& e) {
            CoreLog(CoreLogLevel::Warning,
                    "Instantiate: " + ci->name() + "." + p.name + " not copied: " + e.what());
        }
    });
    return copy;
}

void RemapThroughRegistry(Component& copy, const CloneMap& map) {
    const ClassInfo* ci = Registry::Instance().ClassOf(&copy);
    if (!ci) return;
    ForEachMember(ci, [&](const PropertyInfo& p) {
        // The declared type only picks candidates; the value's own type is checked again below
        // before it is unwrapped.
        if (p.type.type != ValueType::Object && p.type.type != ValueType::List) return;
        try {
            Value v = p.get(&copy, nullptr);
            if (v.type() == ValueType::Object) {
                // An object with no entry in the map lies outside the cloned tree, and the
                // reference to it is kept.
                if (auto mapped = map.Find(v.objectUnchecked()))
                    p.set(&copy, Value(mapped), nullptr);
            } else if (v.type() == ValueType::List) {
                ValueList list = v.AsList();
                bool changed = false;
                for (Value& e : list)
                    if (e.type() == ValueType::Object)
                        if (auto mapped = map.Find(e.objectUnchecked())) {
                            e = Value(mapped);
                            changed = true;
                        }
                // The list was edited as a local value, so it must be written back; an unchanged
                // list does not run the setter.
                if (changed) p.set(&copy, Value(std::move(list)), nullptr);
            }
        } catch (const std::exception& e) {
            CoreLog(CoreLogLevel::Warning,
                    "Instantiate: " + ci->name() + "." + p.name + " not remapped: " + e.what());
        }
    });
}

}  // namespace lumora::engine
