#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/ClassInfo.h"

namespace lumora::engine {

// Every class that scripts, templates, SendMessage or the reflection bridge can name. One per
// process; filled by file-level registrars during static initialisation, read afterwards.
class Registry {
public:
    static Registry& Instance();

    // Returns the class of that name, creating an empty one on first mention.
    ClassInfo& Declare(const std::string& name, const std::type_info* cppType = nullptr);
    EnumInfo& DeclareEnum(const std::string& name);

    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo& Get(std::string_view name) const;  // throws ReflectError when unknown
    const EnumInfo* FindEnum(std::string_view name) const;
    // The registered class of a C++ type (through its registrar), or null.
    const ClassInfo* FindByType(const std::type_info& t) const;
    // The class of a live object: its TypeName(), or the nearest registered C++ type.
    const ClassInfo* ClassOf(const Object* o) const;

    // All classes and enums, sorted by name.
    std::vector<const ClassInfo*> Classes() const;
    std::vector<const EnumInfo*> Enums() const;

    // Shorthands for by-name use.
    Value Invoke(Object* self, std::string_view method, std::span<const Value> args,
                 Engine* engine = nullptr) const;
    Value InvokeStatic(std::string_view cls, std::string_view method, std::span<const Value> args,
                       Engine* engine = nullptr) const;

private:
    Registry() = default;
    mutable std::mutex m_mutex;  // registration may overlap a worker's read at start-up
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> m_classes;
    std::map<std::string, std::unique_ptr<EnumInfo>, std::less<>> m_enums;
    std::unordered_map<std::type_index, ClassInfo*> m_byType;
};

}  // namespace lumora::engine
