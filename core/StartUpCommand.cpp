/*
 * Adds the managers to the registry one by one, in kManagers order.
 */
#include "core/StartUpCommand.h"

#include "core/ManagerRegistry.h"

namespace lumora {

void StartUpCommand::Execute(IMessage& message) {
    for (const char* name : kManagers) m_managers.AddByName(name);
}

}  // namespace lumora
