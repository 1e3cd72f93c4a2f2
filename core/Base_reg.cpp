/*
 * Registers Base, Manager and View with the reflection system and links them by parent name: Base
 * under "MonoBehaviour", the other two under "Base".
 */
#include "core/Base.h"
#include "core/Manager.h"
#include "core/View.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterBaseClasses() {
    engine::ClassRegistrar<Base> baseReg{
        "Base",
        [](auto& c) { c.Base("MonoBehaviour").Doc("Base of the shell's managers and views"); }};

    // The parent is given as text, so it has to match the name registered above.
    engine::ClassRegistrar<Manager> managerReg{
        "Manager",
        [](auto& c) { c.Base("Base").Doc("Base of a manager the facade holds by name"); }};

    engine::ClassRegistrar<View> viewReg{
        "View", [](auto& c) {
            c.Base("Base").Doc("Base of a view that listens to the facade's messages");
        }};
}

}  // namespace lumora
