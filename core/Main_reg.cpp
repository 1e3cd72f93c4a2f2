/*
 * Registers the shell's component classes for reflection through file-scope registrars, so it
 * happens during static initialisation, with no function to call.
 */
#include "core/Base.h"
#include "core/Main.h"
#include "core/Manager.h"
#include "core/View.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {

engine::ClassRegistrar<Main> mainReg{"Main", [](auto& c) {
                                         c.Base("MonoBehaviour");
                                         c.Constructor();
                                         c.Field("ProjectName", &Main::ProjectName);
                                     }};

// These three give just their base, with no constructor or fields, forming the chain
// MonoBehaviour, Base, then Manager or View.
engine::ClassRegistrar<Base> baseReg{"Base", [](auto& c) { c.Base("MonoBehaviour"); }};
engine::ClassRegistrar<Manager> managerReg{"Manager", [](auto& c) { c.Base("Base"); }};
engine::ClassRegistrar<View> viewReg{"View", [](auto& c) { c.Base("Base"); }};

}  // namespace
}  // namespace lumora
