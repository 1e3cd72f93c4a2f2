#pragma once

#include <span>
#include <string>

namespace lumora {

// The publisher's overseas SDK in the host activity: login, binding, payment and tracking, each
// one host call with text arguments.
class BravaAbroadSDK {
public:
    struct Operation {
        const char* name;        // as scripts call it
        const char* hostMethod;  // as the host serves it
        bool withText;           // one text argument
    };
    static std::span<const Operation> Operations();
    static const Operation* Find(const std::string& name);
    // Calls the operation's host method (with `text` when it takes one).
    static void Invoke(const Operation& op, const std::string& text = {});

    static void BravaPay(const std::string& jsonStr);
    static void AutoLogin();
    static void GoogleLogin();
    static void Purchased(const std::string& money);
};

}  // namespace lumora
