#pragma once

#include <stdexcept>
#include <string>

namespace lumora::luabind {

// A Lua error come back to C++: the Lua message and, when the error handler saw it, the Lua
// traceback. what() is the message followed by the traceback.
class LuaException : public std::runtime_error {
public:
    LuaException(std::string message, std::string traceback)
        : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
          m_message(std::move(message)),
          m_traceback(std::move(traceback)) {}
    const std::string& message() const { return m_message; }
    const std::string& traceback() const { return m_traceback; }

private:
    std::string m_message;
    std::string m_traceback;
};

}  // namespace lumora::luabind
