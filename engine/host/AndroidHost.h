#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace lumora::engine {

// An argument of a host call: Java String, int or byte[].
using HostArg = std::variant<std::string, int32_t, std::vector<uint8_t>>;

enum class HostResultKind { None, Int, Text };

struct HostResult {
    HostResultKind kind = HostResultKind::None;
    int32_t intValue = 0;
    std::string text;
};

// What a failed host call throws: no runtime, no such method, or the host's own exception.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The host activity that embeds the engine, reached by named method calls. Callbacks come back
// as (receiver object, method, text) through the engine's SendMessage.
class IAndroidHost {
public:
    virtual ~IAndroidHost() = default;
    // Invokes the public instance method `method` with the arguments in order; `expect` is the
    // result type the caller reads. Throws HostError on any failure.
    virtual HostResult Call(const std::string& method, const std::vector<HostArg>& args,
                            HostResultKind expect) = 0;
};

// Off Android there is no activity: every call fails.
class NullAndroidHost : public IAndroidHost {
public:
    HostResult Call(const std::string& method, const std::vector<HostArg>&,
                    HostResultKind) override {
        throw HostError("no Android runtime (" + method + ")");
    }
};

// The activity a call goes to, looked up afresh for every call as the engine's player class
// hands out its current activity: null (no runtime) unless a host was installed.
class AndroidPlayer {
public:
    static std::shared_ptr<IAndroidHost> currentActivity();
    static void SetCurrentActivity(std::shared_ptr<IAndroidHost> host);
};

}  // namespace lumora::engine
