#include "boot/Main.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterMainClasses() {
    engine::ClassRegistrar<Main> mainReg{"Main", [](auto& c) {
                                             c.Base("MonoBehaviour");
                                             c.Constructor();
                                             c.Field("ProjectName", &Main::ProjectName);
                                         }};
}

}  // namespace lumora
