#pragma once

#include "core/ICommand.h"

namespace lumora {

// The base command: does nothing.
class ControllerCommand : public ICommand {
public:
    void Execute(IMessage& message) override {}
};

}  // namespace lumora
