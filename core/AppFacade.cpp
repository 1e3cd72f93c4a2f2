#include "core/AppFacade.h"

#include <memory>

#include "core/NotiConst.h"
#include "core/StartUpCommand.h"

namespace lumora {

AppFacade::AppFacade(IController& controller, ManagerRegistry& managers)
    : Facade(controller), m_managers(managers) {
    // The base constructor ran the base step; this is the rest of InitFramework.
    AppFacade::InitFramework();
}

void AppFacade::InitFramework() {
    Facade::InitFramework();
    RegisterCommand(NotiConst::START_UP, [&managers = m_managers] {
        return std::unique_ptr<ICommand>(new StartUpCommand(managers));
    });
}

void AppFacade::StartUp() {
    SendMessageCommand(NotiConst::START_UP);
    RemoveCommand(NotiConst::START_UP);
}

}  // namespace lumora
