#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/sdk/SdkTypes.h"

namespace lumora::engine {

// The channel-aggregation SDK with its user and payment plugins. The plugins report back by
// message: they call `method` on the components of the listener object with one text, through
// the engine's SendMessage.
class IChannelSdk {
public:
    // A plugin function's optional parameter: an integer or a set of entries.
    using Param = std::variant<std::monostate, int32_t, SdkParams>;
    virtual ~IChannelSdk() = default;

    virtual void Init(const std::string& appKey, const std::string& appSecret,
                      const std::string& privateKey, const std::string& oauthLoginServer) = 0;
    virtual std::string GetChannelId() = 0;

    virtual void SetUserListener(const std::string& objectName, const std::string& method) = 0;
    virtual bool IsUserFunctionSupported(const std::string& function) = 0;
    virtual void CallUserFunction(const std::string& function, const Param& param = {}) = 0;
    virtual void Login(const SdkParams& entries) = 0;

    virtual void SetPayListener(const std::string& objectName, const std::string& method) = 0;
    virtual void ResetPayState() = 0;
    virtual void PayForProduct(const SdkParams& entries, const std::string& pluginId) = 0;

    // The plugins' text-to-entries conversion of a callback text: "code=2&msg=ok" (a JSON object
    // is taken too). Values stay text.
    static SdkParams StringToMap(const std::string& text);
    static std::optional<std::string> Entry(const SdkParams& entries, const std::string& name);
};

}  // namespace lumora::engine
