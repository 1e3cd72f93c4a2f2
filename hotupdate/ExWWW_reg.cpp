/*
 * Registers a static class whose two properties call the matching ExWWW functions when they are
 * read.
 */
#include "engine/reflect/ClassBuilder.h"
#include "hotupdate/ExWWW.h"

namespace lumora {
namespace {

struct ExWWWTag {};

engine::ClassRegistrar<ExWWWTag> reg{"ExWWW", [](auto& c) {
    c.Static();
    c.StaticProperty("t1", [] { return ExWWW::t1(); });
    c.StaticProperty("t2", [] { return ExWWW::t2(); });
}};

}  // namespace
}  // namespace lumora
