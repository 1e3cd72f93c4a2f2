/*
 * Gives scripts the UUIDTool component, its stored identifier and the call that saves one.
 */
#include "bridges/UUIDTool.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterUUIDToolClasses() {
    engine::ClassRegistrar<UUIDTool> reg{
        "UUIDTool", [](auto& c) {
            c.Base("MonoBehaviour");
            c.Constructor();
            // Empty until Start has run, unless a script sets it.
            c.StaticField("uuid", &UUIDTool::uuid);
            c.StaticMethod("SetUUID", [](engine::Engine& e, const std::string& id) {
                UUIDTool::SetUUID(e, id);
            });
        }};
}

}  // namespace lumora
