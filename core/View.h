#pragma once

#include "core/Base.h"
#include "core/IView.h"

namespace lumora {

// A component that receives dispatcher messages (the update panel is one).
class View : public Base, public IView {
public:
    const char* TypeName() const override { return "View"; }
    void OnMessage(IMessage& message) override {}

    // This view as the controller keys it.
    std::shared_ptr<IView> selfView() {
        return std::dynamic_pointer_cast<IView>(shared_from_this());
    }
};

}  // namespace lumora
