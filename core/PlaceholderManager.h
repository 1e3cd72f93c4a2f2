#pragma once

#include <string>

#include "core/Manager.h"

namespace lumora {

// Stands in for a manager whose class is not built in: a component with the manager's name.
class PlaceholderManager : public Manager {
public:
    explicit PlaceholderManager(std::string managerName) : m_managerName(std::move(managerName)) {}
    const char* TypeName() const override { return m_managerName.c_str(); }
    const std::string& managerName() const { return m_managerName; }

private:
    std::string m_managerName;
};

}  // namespace lumora
