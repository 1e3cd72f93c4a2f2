#pragma once

#include <optional>
#include <string>

#include "engine/reflect/Value.h"

namespace lumora {

// What the dispatcher hands to commands and views.
class IMessage {
public:
    virtual ~IMessage() = default;
    virtual const std::string& Name() const = 0;
    virtual const engine::Value& Body() const = 0;
    virtual void SetBody(engine::Value body) = 0;
    // Absent (null) unless a sender set one.
    virtual const std::optional<std::string>& Type() const = 0;
    virtual void SetType(std::optional<std::string> type) = 0;
    virtual std::string ToString() const = 0;
};

}  // namespace lumora
