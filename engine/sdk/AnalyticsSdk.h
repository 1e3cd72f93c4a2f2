#pragma once

#include <functional>
#include <string>

#include "engine/sdk/SdkTypes.h"

namespace lumora::engine {

// The app-analytics and push-messaging service, used only through these calls.
class IFirebaseSdk {
public:
    virtual ~IFirebaseSdk() = default;
    // The dependency check's status name: "Available" when the service can be used.
    virtual std::string CheckAndFixDependencies() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetSessionTimeoutMinutes(int minutes) = 0;
    // Messaging: the push-registration token and the sender of each message that arrives.
    virtual void SubscribeMessaging(std::function<void(const std::string& token)> onToken,
                                    std::function<void(const std::string& from)> onMessage) = 0;
    virtual void LogEvent(const std::string& name, const SdkParams& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void ResetAnalyticsData() = 0;
    // The app-instance id fetch, completed through `done` (cancelled, error or the id).
    virtual void GetAnalyticsInstanceId(std::function<void(const SdkResult&)> done) = 0;
};

// The install-attribution service: in-app events with text values.
class IAppsFlyerSdk {
public:
    virtual ~IAppsFlyerSdk() = default;
    virtual void SendEvent(const std::string& name, const SdkParams& values) = 0;
};

}  // namespace lumora::engine
