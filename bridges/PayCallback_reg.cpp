/*
 * Exposes PayCallback to scripts and host messages, with one receiver per table row and JieTuPath
 * as a static method, and registers it as a manager type.
 */
#include "bridges/PayCallback.h"
#include "core/ManagerTypes.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterPayCallbackClasses() {
    engine::ClassRegistrar<PayCallback> reg{
        "PayCallback", [](auto& c) {
            c.Base("MonoBehaviour");
            c.Constructor();
            // The receiver methods are for the host's messages.
            for (const auto& r : PayCallback::Receivers())
                c.Receiver(r.method, [p = &r](PayCallback& self, const std::string& text) {
                    // p points into the static table, not at a loop copy, so it is still valid
                    // when a message arrives later.
                    self.Receive(*p, text);
                });
            c.StaticMethod("JieTuPath",
                           [](engine::Engine& e) { return PayCallback::JieTuPath(e); });
        }};
    ManagerTypeRegistrar<PayCallback> managerType{"PayCallback"};
}

}  // namespace lumora
