#pragma once

#include <string>
#include <vector>

namespace lumora {

// The contract with the native host: every host method the bridges call and every receiver
// method the host may address, gathered from the bridge classes' own tables. The host
// documentation and the contract tests are made from it.
class HostContract {
public:
    struct Method {
        std::string owner;      // the class scripts call ("AndroidPaySDK", ...)
        std::string operation;  // its operation
        bool instance;          // reached through the class's Instance
        std::string hostMethod;
        std::string args;      // one letter per argument: s text (String), i int, b bytes (byte[])
        char result;           // 'n' none, 'i' int, 's' text
        std::string fallback;  // what a failed call returns (results only)
    };
    struct Receiver {
        std::string component;
        std::string object;  // the scene object the host addresses
        std::string method;
        std::string lua;   // "Table.Function" called, "" when none
        bool withText;     // the Lua function gets the host's text
        std::string note;  // console line or other effect
    };

    static const std::vector<Method>& Methods();
    static const std::vector<Receiver>& Receivers();
    // The host contract as a Markdown page.
    static std::string Markdown();
};

}  // namespace lumora
