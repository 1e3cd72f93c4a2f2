#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/sdk/AdsSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/SdkRecorder.h"

namespace lumora::engine {

// The recording SDKs keep every call in their recorder (SDK names "Firebase", "AppsFlyer",
// "Facebook", "AdTiming", "AnySDK") and answer from it. A completion handler runs at once when
// the recorder has an answer for the call, else it waits for Complete(). A completion answer is
// a text (the raw result) or {"cancelled": b, "error": e, "raw": r} ("loggedIn"/"token" for a
// login).
SdkResult ToSdkResult(const nlohmann::json& result);

class RecordingFirebaseSdk : public IFirebaseSdk {
public:
    explicit RecordingFirebaseSdk(std::shared_ptr<SdkRecorder> r) : m_r(std::move(r)) {}
    std::string CheckAndFixDependencies() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetSessionTimeoutMinutes(int minutes) override;
    void SubscribeMessaging(std::function<void(const std::string&)> onToken,
                            std::function<void(const std::string&)> onMessage) override;
    void LogEvent(const std::string& name, const SdkParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void ResetAnalyticsData() override;
    void GetAnalyticsInstanceId(std::function<void(const SdkResult&)> done) override;

    // Raised on demand.
    void ReceiveToken(const std::string& token);
    void ReceiveMessage(const std::string& from);

private:
    std::shared_ptr<SdkRecorder> m_r;
    std::function<void(const std::string&)> m_onToken, m_onMessage;
};

class RecordingAppsFlyerSdk : public IAppsFlyerSdk {
public:
    explicit RecordingAppsFlyerSdk(std::shared_ptr<SdkRecorder> r) : m_r(std::move(r)) {}
    void SendEvent(const std::string& name, const SdkParams& values) override;

private:
    std::shared_ptr<SdkRecorder> m_r;
};

class RecordingFacebookSdk : public IFacebookSdk {
public:
    explicit RecordingFacebookSdk(std::shared_ptr<SdkRecorder> r) : m_r(std::move(r)) {}
    bool IsInitialized() override;
    void Init(std::function<void()> onInit, std::function<void(bool)> onHide) override;
    void ActivateApp() override;
    bool IsLoggedIn() override;
    std::string AccessToken() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done) override;
    void LogOut() override;
    void ShareLink(const std::string& uri, const std::string& title, const std::string& description,
                   const std::string& picture, Done done) override;
    void GraphGet(const std::string& query, Done done) override;
    void AppRequest(const std::string& message, Done done) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const SdkParams& params) override;
    void LogPurchase(double amount, const std::string& currency) override;

    // Completes the waiting handler of `method` ("LogInWithReadPermissions", "ShareLink",
    // "GraphGet", "AppRequest"); false when none waits.
    bool Complete(const std::string& method, const nlohmann::json& result);
    void HideGame(bool isGameShown);
    void SetLoggedIn(bool loggedIn, const std::string& token = {});

private:
    void Ask(const std::string& method, SdkParams params, Done done);
    void Finish(const std::string& method, const nlohmann::json& result, Done done);

    std::shared_ptr<SdkRecorder> m_r;
    bool m_initialized = false;
    bool m_loggedIn = false;
    std::string m_token;
    std::function<void(bool)> m_onHide;
    std::map<std::string, Done> m_waiting;
};

class RecordingAdsSdk : public IAdsSdk {
public:
    explicit RecordingAdsSdk(std::shared_ptr<SdkRecorder> r) : m_r(std::move(r)) {}
    void On(const std::string& event, Handler handler) override;
    void Init(const std::string& appKey) override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void LoadBanner(const std::string& placementId, const std::string& size,
                    const std::string& position) override;
    void DisplayBanner(const std::string& placementId) override;
    void SetGDPRConsent(bool consent) override;

    // Raises an event as the SDK would; false when no handler is bound to it.
    bool Raise(const std::string& event, const std::string& arg);
    // The events bound so far, in binding order.
    const std::vector<std::string>& bound() const { return m_order; }

private:
    std::shared_ptr<SdkRecorder> m_r;
    std::map<std::string, Handler> m_handlers;
    std::vector<std::string> m_order;
};

class RecordingChannelSdk : public IChannelSdk {
public:
    explicit RecordingChannelSdk(std::shared_ptr<SdkRecorder> r) : m_r(std::move(r)) {}
    void Init(const std::string& appKey, const std::string& appSecret,
              const std::string& privateKey, const std::string& oauthLoginServer) override;
    std::string GetChannelId() override;
    void SetUserListener(const std::string& objectName, const std::string& method) override;
    // The answer's result: a bool, or the list of supported function names.
    bool IsUserFunctionSupported(const std::string& function) override;
    void CallUserFunction(const std::string& function, const Param& param) override;
    void Login(const SdkParams& entries) override;
    void SetPayListener(const std::string& objectName, const std::string& method) override;
    void ResetPayState() override;
    void PayForProduct(const SdkParams& entries, const std::string& pluginId) override;

    std::pair<std::string, std::string> userListener() const { return m_user; }
    std::pair<std::string, std::string> payListener() const { return m_pay; }

private:
    std::shared_ptr<SdkRecorder> m_r;
    std::pair<std::string, std::string> m_user, m_pay;
};

}  // namespace lumora::engine

#include "engine/sdk/SdkServices.h"

namespace lumora::engine {

struct SdkServices::Recording {
    std::shared_ptr<SdkRecorder> recorder;
    std::shared_ptr<RecordingFirebaseSdk> firebase;
    std::shared_ptr<RecordingAppsFlyerSdk> appsFlyer;
    std::shared_ptr<RecordingFacebookSdk> facebook;
    std::shared_ptr<RecordingAdsSdk> ads;
    std::shared_ptr<RecordingChannelSdk> channel;
};

}  // namespace lumora::engine
