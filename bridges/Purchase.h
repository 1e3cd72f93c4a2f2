#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace lumora {

// An order record the scripts create and fill; the framework itself never reads it.
class Purchase : public engine::Object {
public:
    Purchase() : engine::Object("Purchase") {}
    std::string orderItem;
    std::string roleId;
    std::string orderSign;
    std::string orderNo;
    std::string money;
    std::string currencyType;
    std::string userId;
    int32_t serverId = 0;
};

}  // namespace lumora
