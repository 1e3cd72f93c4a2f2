#include "engine/log/Console.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

struct DebugTag {};

}  // namespace

void RegisterDebugClasses() {
    ClassRegistrar<DebugTag> reg{
        "Debug", [](auto& c) {
            c.Static().Doc("The console: log lines at each level");
            // Scripts log any value: text as is, others in their readable form.
            c.StaticMethod("Log", [](const Value& v) {
                 Debug::Log(v.type() == ValueType::Text ? v.textUnchecked() : v.ToString());
             }).Doc("Logs a value (text as it is, others readable)", {"message"});
            c.StaticMethod("LogWarning", [](const Value& v) {
                 Debug::LogWarning(v.type() == ValueType::Text ? v.textUnchecked() : v.ToString());
             }).Doc("Logs a value as a warning", {"message"});
            c.StaticMethod("LogError", [](const Value& v) {
                 Debug::LogError(v.type() == ValueType::Text ? v.textUnchecked() : v.ToString());
             }).Doc("Logs a value as an error", {"message"});
            c.StaticMethod("LogException", [](const Value& v) {
                 Debug::LogException(v.type() == ValueType::Text ? v.textUnchecked()
                                                                 : v.ToString());
             }).Doc("Logs a value as an exception", {"message"});
        }};

    EnumRegistrar logType{
        "LogType",
        {{"Error", 0}, {"Assert", 1}, {"Warning", 2}, {"Log", 3}, {"Exception", 4}},
        "The level of a console line"};
}

}  // namespace lumora::engine
