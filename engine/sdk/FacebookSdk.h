#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SdkTypes.h"

namespace lumora::engine {

// The social network's SDK: initialisation, login, sharing, graph queries, app requests and
// app events, used only through these calls.
class IFacebookSdk {
public:
    using Done = std::function<void(const SdkResult&)>;
    virtual ~IFacebookSdk() = default;

    virtual bool IsInitialized() = 0;
    // onHide(isGameShown) runs when the SDK's interface covers or uncovers the game.
    virtual void Init(std::function<void()> onInit, std::function<void(bool)> onHide) = 0;
    virtual void ActivateApp() = 0;

    virtual bool IsLoggedIn() = 0;
    // The current access token's text ("" when logged out).
    virtual std::string AccessToken() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          Done done) = 0;
    virtual void LogOut() = 0;

    virtual void ShareLink(const std::string& uri, const std::string& title,
                           const std::string& description, const std::string& picture,
                           Done done) = 0;
    virtual void GraphGet(const std::string& query, Done done) = 0;
    virtual void AppRequest(const std::string& message, Done done) = 0;

    // An app event; `valueToSum` absent sends none.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const SdkParams& params) = 0;
    virtual void LogPurchase(double amount, const std::string& currency) = 0;
};

}  // namespace lumora::engine
