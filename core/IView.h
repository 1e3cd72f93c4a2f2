#pragma once

namespace lumora {

class IMessage;

// A receiver of the message names it registered with the controller.
class IView {
public:
    virtual ~IView() = default;
    virtual void OnMessage(IMessage& message) = 0;
};

}  // namespace lumora
