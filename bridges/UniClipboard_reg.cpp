/*
 * Registers the clipboard functions as a static script class.
 */
#include "bridges/UniClipboard.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {
// An empty type for the registrar's parameter; the bound functions are static and need no object.
struct UniClipboardTag {};
}  // namespace

void RegisterUniClipboardClasses() {
    engine::ClassRegistrar<UniClipboardTag> reg{
        "UniClipboard", [](auto& c) {
            c.Static();
            c.StaticMethod("SetText", &UniClipboard::SetText);
            c.StaticMethod("GetText", &UniClipboard::GetText);
        }};
}

}  // namespace lumora
