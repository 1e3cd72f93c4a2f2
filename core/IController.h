/*
 * Declares the contract of the message dispatcher: names are bound to command factories or to
 * views, and ExecuteCommand takes the message to dispatch.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumora {

class ICommand;
class IMessage;
class IView;

// Makes a fresh command instance for each dispatched message (a "command class").
using CommandFactory = std::function<std::unique_ptr<ICommand>()>;

// Makes a factory from a type; T must derive from ICommand and have a default constructor.
// CommandClass<ControllerCommand>(), for example, yields a factory that gives a new, caller-owned
// object on each call.
template <class T>
CommandFactory CommandClass() {
    return [] { return std::unique_ptr<ICommand>(new T()); };
}

class IController {
public:
    virtual ~IController() = default;
    virtual void RegisterCommand(const std::string& name, CommandFactory command) = 0;
    virtual void RegisterViewCommand(const std::shared_ptr<IView>& view,
                                     const std::vector<std::string>& names) = 0;
    virtual void ExecuteCommand(IMessage& message) = 0;
    virtual void RemoveCommand(const std::string& name) = 0;
    virtual void RemoveViewCommand(const std::shared_ptr<IView>& view,
                                   const std::vector<std::string>& names) = 0;
    virtual bool HasCommand(const std::string& name) = 0;
};

}  // namespace lumora
