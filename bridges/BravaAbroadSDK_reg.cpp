/*
 * Gives scripts a static BravaAbroadSDK class whose methods are generated from the operation
 * table.
 */
#include "bridges/BravaAbroadSDK.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {
struct BravaAbroadSDKTag {};
}  // namespace

void RegisterBravaAbroadSDKClasses() {
    engine::ClassRegistrar<BravaAbroadSDKTag> reg{
        "BravaAbroadSDK", [](auto& c) {
            c.Static();
            // The lambdas keep a pointer to the row, which is sound because the span views a
            // static array, not a temporary.
            for (const auto& op : BravaAbroadSDK::Operations()) {
                if (op.withText)
                    c.StaticMethod(op.name, [p = &op](const std::string& text) {
                        BravaAbroadSDK::Invoke(*p, text);
                    });
                else
                    c.StaticMethod(op.name, [p = &op] { BravaAbroadSDK::Invoke(*p); });
            }
        }};
}

}  // namespace lumora
