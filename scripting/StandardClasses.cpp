/*
 * Offers scripts a fixed set of static functions grouped under four class names and found by full
 * name. The first lookup runs Build, which fills one table through Add; later lookups only search
 * that table. The Convert functions go through StandardConvert, so they round, parse and fail with
 * BridgeError by its rules.
 */
#include "scripting/StandardClasses.h"

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/reflect/ClassBuilder.h"
#include "scripting/StandardConversion.h"

namespace lumora {

using namespace engine;

namespace {

struct MathTag {};
struct StringTag {};
struct ConvertTag {};
struct EnvironmentTag {};

using Table = std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>>;

// Tag gives each class its own ClassBuilder type, which is why the fill lambdas take auto&. The
// ClassInfo is on the heap, so moving its pointer into the table leaves its address unchanged.
template <class Tag, class Fn>
void Add(Table& t, const std::string& name, Fn fill) {
    auto info = std::make_unique<ClassInfo>(name, nullptr);
    ClassBuilder<Tag> c(*info);
    c.Static();
    fill(c);
    t.emplace(name, std::move(info));
}

Table Build() {
    Table t;
    Add<MathTag>(t, "System.Math", [](auto& c) {
        c.StaticMethod("Abs", [](double x) { return std::fabs(x); });
        c.StaticMethod("Floor", [](double x) { return std::floor(x); });
        c.StaticMethod("Ceiling", [](double x) { return std::ceil(x); });
        c.StaticMethod("Round", [](double x) { return std::nearbyint(x); });  // halves to even
        c.StaticMethod("Sqrt", [](double x) { return std::sqrt(x); });
        c.StaticMethod("Pow", [](double x, double y) { return std::pow(x, y); });
        c.StaticMethod("Max", [](double a, double b) { return a > b ? a : b; });
        c.StaticMethod("Min", [](double a, double b) { return a < b ? a : b; });
    });
    Add<StringTag>(t, "System.String", [](auto& c) {
        c.StaticMethod("IsNullOrEmpty", [](const std::string& s) { return s.empty(); });
        c.StaticMethod("Concat", [](const std::string& a, const std::string& b) { return a + b; });
    });
    Add<ConvertTag>(t, "System.Convert", [](auto& c) {
        // 2.5 gives 2 and 3.5 gives 4, where a plain cast would truncate.
        c.StaticMethod("ToInt32", [](double v) {
            return static_cast<int32_t>(
                StandardConvert(Value(v), Convert<int32_t>::Type()).integerUnchecked());
        });
        c.StaticMethod("ToDouble", [](const std::string& s) {
            return StandardConvert(Value(s), Convert<double>::Type()).numberUnchecked();
        });
        c.StaticMethod("ToBoolean", [](const std::string& s) {
            return StandardConvert(Value(s), Convert<bool>::Type()).boolUnchecked();
        });
    });
    Add<EnvironmentTag>(t, "System.Environment", [](auto& c) {
        // Milliseconds since the machine started, wrapping like a 32-bit counter.
        c.StaticMethod("get_TickCount", [] {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
            // Going through uint32_t drops the high bits first: 2147483648 ms, about 24.9 days,
            // comes out as -2147483648, and 4294967296 ms as 0.
            return static_cast<int32_t>(static_cast<uint32_t>(ms));
        });
    });
    return t;
}

}  // namespace

const ClassInfo* FindStandardClass(std::string_view name) {
    // Built once even when several threads make the first call. The table keeps ownership, so
    // callers must not delete what they get.
    static const Table table = Build();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.get();
}

}  // namespace lumora
