/*
 * Makes DebugLogShow known to the reflection registry by name, with MonoBehaviour as its base, a
 * constructor for AddComponent, and its debug and tips fields bound directly to the members.
 */
#include "diagnostics/DebugLogShow.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterDebugLogShowClasses() {
    engine::ClassRegistrar<DebugLogShow> reg{
        "DebugLogShow", [](auto& c) {
            c.Base("MonoBehaviour").Doc("The on-screen debug console (the DebugShow manager)");
            c.Constructor().Doc("A new console, for AddComponent");
            c.Field("debug", &DebugLogShow::debug).Doc("Whether the overlay is open");
            c.Field("tips", &DebugLogShow::tips).Doc("The messages shown");
        }};
}

}  // namespace lumora
