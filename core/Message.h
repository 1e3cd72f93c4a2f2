/*
 * Holds a message's name, body and optional type by value, as the concrete IMessage that
 * Facade::SendMessageCommand builds. The name has no setter, while body and type can be replaced
 * as the message is passed around.
 */
#pragma once

#include <optional>
#include <string>

#include "core/IMessage.h"

namespace lumora {

class Message : public IMessage {
public:
    explicit Message(std::string name) : m_name(std::move(name)) {}
    Message(std::string name, engine::Value body)
        : m_name(std::move(name)), m_body(std::move(body)) {}
    Message(std::string name, engine::Value body, std::optional<std::string> type)
        : m_name(std::move(name)), m_body(std::move(body)), m_type(std::move(type)) {}

    const std::string& Name() const override { return m_name; }
    // A reference into the message, so a later SetBody changes what an earlier caller sees through
    // it.
    const engine::Value& Body() const override { return m_body; }
    void SetBody(engine::Value body) override { m_body = std::move(body); }
    const std::optional<std::string>& Type() const override { return m_type; }
    void SetType(std::optional<std::string> type) override { m_type = std::move(type); }

    // "Notification Name: <name>\nBody:<body or null>\nType:<type or null>"
    std::string ToString() const override;

private:
    std::string m_name;
    engine::Value m_body;
    std::optional<std::string> m_type;
};

}  // namespace lumora
