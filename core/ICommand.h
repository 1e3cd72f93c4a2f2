#pragma once

namespace lumora {

class IMessage;

// A command runs once per message of its name; the controller makes a new one for each.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(IMessage& message) = 0;
};

}  // namespace lumora
