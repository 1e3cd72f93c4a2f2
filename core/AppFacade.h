#pragma once

#include "core/Facade.h"

namespace lumora {

class ManagerRegistry;

// The application's facade: registers the start-up command (which attaches the managers to the
// shell's registry) and runs it once.
class AppFacade : public Facade {
public:
    AppFacade(IController& controller, ManagerRegistry& managers);

    void InitFramework() override;
    // Sends "StartUp", then removes its command so that start-up can run only once.
    void StartUp();

private:
    ManagerRegistry& m_managers;
};

}  // namespace lumora
