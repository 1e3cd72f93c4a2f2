#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {

using nlohmann::json;

namespace {
// Keys of the object form, in constructor order.
const char* const kKeys[][4] = {
    {"x", "y", "z", "w"},
    {"r", "g", "b", "a"},
    {"x", "y", "width", "height"},
};

bool Numbers(const json& j, ValueList& out) {
    if (j.is_array()) {
        if (j.empty() || j.size() > 4) return false;
        for (const json& n : j) {
            if (!n.is_number()) return false;
            out.emplace_back(n.get<double>());
        }
        return true;
    }
    if (!j.is_object() || j.empty() || j.size() > 4) return false;
    for (const auto& keys : kKeys) {
        ValueList vals;
        for (size_t i = 0; i < j.size(); ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end() || !it->is_number()) break;
            vals.emplace_back(it->get<double>());
        }
        if (vals.size() == j.size()) {
            out = std::move(vals);
            return true;
        }
    }
    return false;
}
}  // namespace

// A field whose declared type is a registered value class (Vector3, Color, Rect, ...) takes
// [a, b, ...] or {"x": a, ...}: the numbers go to that class's constructor.
// 1 made, 0 not such a value, -1 bad value (error set).
int MakeMathValue(const std::string& typeName, const json& j, Value& out, std::string& error) {
    ValueList args;
    if (!Numbers(j, args)) return 0;
    const ClassInfo* cls = Registry::Instance().Find(typeName);
    if (!cls || !cls->constructible()) return 0;
    try {
        out = Value(cls->Create(args));
        return 1;
    } catch (const std::exception& e) {
        error = "cannot make a " + typeName + " of " + std::to_string(args.size()) + " numbers: " + e.what();
        return -1;
    }
}

}  // namespace lumora::engine
