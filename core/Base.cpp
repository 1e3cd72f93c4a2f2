/*
 * Lets a component add or remove the message names a view listens to, by passing them to the
 * controller of its engine's shell; without a shell the call does nothing.
 */
#include "core/Base.h"

#include "core/Controller.h"

namespace lumora {

void Base::RegisterMessage(const std::shared_ptr<IView>& view,
                           const std::vector<std::string>& names) {
    if (!view || names.empty()) return;
    if (auto* c = Controller::Of(engine())) c->RegisterViewCommand(view, names);
}

void Base::RemoveMessage(const std::shared_ptr<IView>& view,
                         const std::vector<std::string>& names) {
    if (!view || names.empty()) return;
    if (auto* c = Controller::Of(engine())) c->RemoveViewCommand(view, names);
}

}  // namespace lumora
