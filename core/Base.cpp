#include "core/Base.h"

#include "core/Controller.h"

namespace lumora {

void Base::RegisterMessage(const std::shared_ptr<IView>& view,
                           const std::vector<std::string>& names) {
    if (!view || names.empty()) return;
    Controller::Instance()->RegisterViewCommand(view, names);
}

void Base::RemoveMessage(const std::shared_ptr<IView>& view,
                         const std::vector<std::string>& names) {
    if (!view || names.empty()) return;
    Controller::Instance()->RemoveViewCommand(view, names);
}

}  // namespace lumora
