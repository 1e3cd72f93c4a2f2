#include "core/AppFacade.h"

#include <memory>

#include "core/NotiConst.h"
#include "core/StartUpCommand.h"

namespace lumora {

AppFacade::AppFacade() {
    // The base constructor ran the base step; this is the rest of InitFramework.
    RegisterCommand(NotiConst::START_UP, CommandClass<StartUpCommand>());
    _instance = this;
}

namespace {
std::unique_ptr<AppFacade> g_facade;
}

AppFacade* AppFacade::Create() {
    g_facade.reset();
    g_facade = std::make_unique<AppFacade>();
    return g_facade.get();
}

AppFacade* AppFacade::Instance() {
    return dynamic_cast<AppFacade*>(Facade::Instance());
}

void AppFacade::InitFramework() {
    Facade::InitFramework();
    RegisterCommand(NotiConst::START_UP, CommandClass<StartUpCommand>());
}

void AppFacade::StartUp() {
    SendMessageCommand(NotiConst::START_UP);
    RemoveCommand(NotiConst::START_UP);
}

}  // namespace lumora
