/*
 * Finds classes and enums by name or C++ type and passes by-name calls on to the ClassInfo found.
 * Two maps own their entries by name; the third points from a C++ type into the first. Nothing
 * here removes an entry and each sits behind a unique_ptr, so pointers handed out stay valid after
 * the lock is released and as the maps grow.
 */
#include "engine/reflect/Registry.h"

#include "engine/core/Object.h"
#include "engine/reflect/ReflectError.h"

namespace lumora::engine {

// A function-local static is built on first use, so registrars in different files can run in any
// order.
Registry& Registry::Instance() {
    // Lives until the process ends and is never torn down: freeing every class's members at exit
    // took a share of the shutdown for nothing. Still reachable, so leak checks stay quiet.
    static Registry* r = new Registry();
    return *r;
}

ClassInfo& Registry::Declare(const std::string& name, const std::type_info* cppType) {
    std::lock_guard lock(m_mutex);
    auto& slot = m_classes[name];
    if (!slot) slot = std::make_unique<ClassInfo>(name, cppType);
    // Also runs for an existing class, so a first mention by name alone can be followed by one
    // that supplies the type.
    if (cppType) m_byType[std::type_index(*cppType)] = slot.get();
    return *slot;
}

EnumInfo& Registry::DeclareEnum(const std::string& name) {
    std::lock_guard lock(m_mutex);
    auto& slot = m_enums[name];
    if (!slot) {
        slot = std::make_unique<EnumInfo>();
        slot->name = name;
    }
    return *slot;
}

const ClassInfo* Registry::Find(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second.get();
}

const ClassInfo& Registry::Get(std::string_view name) const {
    const ClassInfo* c = Find(name);
    if (!c) throw ReflectError("unknown class '" + std::string(name) + "'");
    return *c;
}

const EnumInfo* Registry::FindEnum(std::string_view name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_enums.find(name);
    return it == m_enums.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::FindByType(const std::type_info& t) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byType.find(std::type_index(t));
    return it == m_byType.end() ? nullptr : it->second;
}

// TypeName() wins; the fallback matches the dynamic C++ type exactly. Find and FindByType each
// take the non-recursive lock, so it must not be held here.
const ClassInfo* Registry::ClassOf(const Object* o) const {
    if (!o) return nullptr;
    if (const ClassInfo* c = Find(o->TypeName())) return c;
    return FindByType(typeid(*o));
}

std::vector<const ClassInfo*> Registry::Classes() const {
    std::lock_guard lock(m_mutex);
    std::vector<const ClassInfo*> out;
    for (auto& [n, c] : m_classes) out.push_back(c.get());
    return out;
}

std::vector<const EnumInfo*> Registry::Enums() const {
    std::lock_guard lock(m_mutex);
    std::vector<const EnumInfo*> out;
    for (auto& [n, e] : m_enums) out.push_back(e.get());
    return out;
}

// The lock is already released when the method runs, so the method may use the registry itself.
Value Registry::Invoke(Object* self, std::string_view method, std::span<const Value> args,
                       Engine* engine) const {
    if (!self) throw ReflectError("method '" + std::string(method) + "' called on nil");
    const ClassInfo* c = ClassOf(self);
    if (!c) throw ReflectError("'" + std::string(self->TypeName()) + "' is not a registered class");
    return c->Invoke(self, method, args, engine);
}

Value Registry::InvokeStatic(std::string_view cls, std::string_view method,
                             std::span<const Value> args, Engine* engine) const {
    return Get(cls).InvokeStatic(method, args, engine);
}

}  // namespace lumora::engine
