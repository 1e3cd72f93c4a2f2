#include "core/StartUpCommand.h"

#include "core/Facade.h"

namespace lumora {

void StartUpCommand::Execute(IMessage& message) {
    for (const char* name : kManagers) Facade::AddManagerByName(name);
}

}  // namespace lumora
