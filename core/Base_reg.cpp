#include "core/Base.h"
#include "core/Manager.h"
#include "core/View.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterBaseClasses() {
    engine::ClassRegistrar<Base> baseReg{"Base", [](auto& c) { c.Base("MonoBehaviour"); }};

    engine::ClassRegistrar<Manager> managerReg{"Manager", [](auto& c) { c.Base("Base"); }};

    engine::ClassRegistrar<View> viewReg{"View", [](auto& c) { c.Base("Base"); }};
}

}  // namespace lumora
