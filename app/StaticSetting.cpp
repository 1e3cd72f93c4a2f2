/*
 * Parses a "Class.Field=value" text and writes the value to a static field found through the
 * reflection registry. ApplyStaticSetting checks form, class, field and access in that order, then
 * Parse converts the text to the field's kind; each failure goes through Fail as one message.
 * StaticSettings repeats the same calls at its start, this time with an engine.
 */
#include "app/StaticSetting.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"

namespace lumora::app {

namespace {

using engine::Value;
using engine::ValueType;

// Being noreturn, it lets the switch branches in Parse end in a call to Fail without a return.
[[noreturn]] void Fail(const std::string& message) {
    throw std::invalid_argument(message);
}

Value Parse(const std::string& text, ValueType type, const std::string& target) {
    const std::string bad = "--set " + target + ": \"" + text + "\" is not ";
    switch (type) {
        case ValueType::Bool:
            // The match is exact and case-sensitive, so "True" is rejected.
            if (text == "true" || text == "1") return Value(true);
            if (text == "false" || text == "0") return Value(false);
            Fail(bad + "true or false");
        case ValueType::Integer: {
            // strtoll reports overflow only through errno, so it has to be cleared first. The end
            // pointer catches trailing text such as "90x"; empty text needs its own test, because
            // there *end is already the terminator.
            errno = 0;
            char* end = nullptr;
            long long v = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || errno == ERANGE) Fail(bad + "an integer");
            return Value(static_cast<int64_t>(v));
        }
        case ValueType::Number: {
            // Same checks as for integers; a value such as 1e999 is refused through ERANGE.
            errno = 0;
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || errno == ERANGE) Fail(bad + "a number");
            return Value(v);
        }
        case ValueType::Text:
            return Value(text);
        default:
            Fail("--set " + target + ": a field of kind " +
                 std::string(engine::ValueTypeName(type)) + " cannot be set from the command line");
    }
}

}  // namespace

void ApplyStaticSetting(const std::string& assignment, engine::Engine* engine) {
    const auto eq = assignment.find('=');
    const auto dot = assignment.find('.');
    if (eq == std::string::npos || dot == std::string::npos || dot > eq || dot == 0 ||
        dot + 1 == eq)
        Fail("--set \"" + assignment +
             "\": expected Class.Field=value (e.g. AppConst.SocketPort=9000)");
    const std::string className = assignment.substr(0, dot);
    const std::string field = assignment.substr(dot + 1, eq - dot - 1);
    const std::string target = className + "." + field;
    const engine::ClassInfo* cls = engine::Registry::Instance().Find(className);
    if (!cls) Fail("--set " + target + ": no class named " + className);
    const engine::PropertyInfo* p = cls->FindProperty(field);
    if (!p || !p->isStatic)
        Fail("--set " + target + ": " + className + " has no static field " + field);
    if (!p->writable()) Fail("--set " + target + ": " + field + " is read-only");
    const Value v = Parse(assignment.substr(eq + 1), p->type.type, target);
    // Placed after Parse, so a bad value is reported even when nothing will be written.
    if (!engine && !p->isField) return;
    try {
        cls->Set(nullptr, field, v, engine);
    } catch (const std::exception& e) {
        Fail("--set " + target + ": " + e.what());
    }
}

void StaticSettings::Start() {
    // Checked once before the engine started: nothing here can fail that did not fail then.
    for (const auto& a : assignments) ApplyStaticSetting(a, &engine());
}

}  // namespace lumora::app
