#pragma once

#include <stdexcept>
#include <string>

namespace lumora::engine {

// Thrown for an unknown class or member, an argument of the wrong type or count, a write to a
// read-only property, and the like. The message names the class and the member.
class ReflectError : public std::runtime_error {
public:
    explicit ReflectError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace lumora::engine
