#pragma once

#include <stdexcept>
#include <string>

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Value.h"

namespace lumora {

// A failure of the reflection bridge: its kind ("InvalidCast", "MissingMethod", ...) and text.
class BridgeError : public std::runtime_error {
public:
    BridgeError(std::string kind, const std::string& message)
        : std::runtime_error(message), m_kind(std::move(kind)) {}
    const std::string& kind() const { return m_kind; }

private:
    std::string m_kind;
};

// The bridge's value conversion: numbers between numeric kinds (to integers by rounding half to
// even, out of range failing), to and from booleans and to decimal text; text to numbers and
// booleans by parsing; a value of the target kind unchanged; nil stays nil for text and
// reference kinds and fails for value kinds; anything else (a number to an enumeration) fails.
// Throws BridgeError.
engine::Value StandardConvert(const engine::Value& v, const engine::TypeRef& to);

// Text, numbers, booleans, enumerations and the math structures: what UseMethod converts.
// Everything else is a class the bridge passes as nil.
bool IsValueOrText(const engine::TypeRef& t);

}  // namespace lumora
