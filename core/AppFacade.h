#pragma once

#include "core/Facade.h"

namespace lumora {

// The application's facade: registers the start-up command and runs it once.
class AppFacade : public Facade {
public:
    AppFacade();
    // The singleton (the last AppFacade made), or null.
    static AppFacade* Instance();
    // Makes the process's AppFacade (replacing an earlier one, which is deleted).
    static AppFacade* Create();

    void InitFramework() override;
    // Sends "StartUp", then removes its command so that start-up can run only once.
    void StartUp();
};

}  // namespace lumora
