#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

class IView;

// The engine component base of the framework's managers and views.
class Base : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "Base"; }

    // Both do nothing for a missing view or an empty list.
    void RegisterMessage(const std::shared_ptr<IView>& view, const std::vector<std::string>& names);
    void RemoveMessage(const std::shared_ptr<IView>& view, const std::vector<std::string>& names);
};

}  // namespace lumora
