/*
 * Binds the instance access, the share button and the three outcome methods of ShareManager for
 * scripts.
 */
#include "bridges/ShareManager.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterShareManagerClasses() {
    using S = ShareManager;
    engine::ClassRegistrar<S> reg{
        "ShareManager", [](auto& c) {
            c.Base("MonoBehaviour");
            c.Constructor();
            c.StaticProperty("Instance", &S::Instance);
            // The raw pointer: unlike Instance, reading it creates nothing, so it may be null.
            c.StaticField("_instance", &S::_instance);
            // Takes a raw Value to keep nil apart from "": nil becomes nullopt and starts the
            // screenshot share, "" stays a link.
            c.Method("ShareBtnPress", [](S& self, const engine::Value& url) {
                if (url.type() == engine::ValueType::Nil)
                    self.ShareBtnPress(std::nullopt);
                else
                    self.ShareBtnPress(url.AsBytesOrText());
            });
            c.Method("ShareFaceBookSuccess", &S::ShareFaceBookSuccess);
            c.Method("ShareFaceBookError", &S::ShareFaceBookError);
            c.Method("ShareFaceBookCancelled", &S::ShareFaceBookCancelled);
        }};
}

}  // namespace lumora
