#pragma once

#include <vector>

namespace lumora::engine {

class Value;
using ValueList = std::vector<Value>;

// A callable handed in by a script. The engine holds callbacks through this without knowing the
// scripting language; the Lua binding implements it (luabind::LuaFunction).
//
// Dropping the last shared_ptr releases the script side at the binding's next safe point;
// Dispose() releases it at once. A disposed function must not be called again (Call throws).
class ScriptFunction {
public:
    virtual ~ScriptFunction() = default;

    // One protected call: arguments pushed in order, results returned. A script error comes
    // back as a C++ exception carrying the script's message and traceback.
    virtual ValueList Call(const ValueList& args) = 0;
    // Ends a call still open on this function (no-op when none is open).
    virtual void EndPCall() {}
    // Releases the script side now.
    virtual void Dispose() = 0;
    // False once disposed (or when the script machine that owned it has closed).
    virtual bool IsValid() const = 0;
    // Same script function (two handles on one function compare equal); listeners use this to
    // remove what they were given.
    virtual bool Equals(const ScriptFunction& other) const { return this == &other; }
};

}  // namespace lumora::engine
