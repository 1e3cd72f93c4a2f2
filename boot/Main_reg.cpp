/*
 * Describes Main to the reflection registry under its name and base, so that a scene or script can
 * create it and set ProjectName before Start reads it.
 */
#include "boot/Main.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterMainClasses() {
    engine::ClassRegistrar<Main> mainReg{
        "Main", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc("The first scene's entry: names the application and starts the managers");
            c.Constructor().Doc("A new entry component, for AddComponent");
            c.Field("ProjectName", &Main::ProjectName)
                .Doc("The application's name; empty starts nothing");
        }};
}

}  // namespace lumora
