#pragma once

#include <mutex>
#include <set>
#include <string>

#include "engine/sdk/AdsSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/sdk/FacebookSdk.h"

namespace lumora::engine {

// A forward declaration is enough because only a pointer is stored here.
class Console;

// Off the device no outside SDK exists: each call is noted once per method on the console and
// answered as "not available" (false, "", a completion with that error, no events).
class NotAvailable {
public:
    // Serves both as part of the console line and as the error text handed to completion handlers,
    // so the two stay the same.
    static constexpr const char* kText = "not available";
    // The console may be null, in which case calls are remembered but not written. It is not owned
    // and must outlive this object.
    explicit NotAvailable(Console* console) : m_console(console) {}
    void Note(const char* sdk, const char* method);

private:
    Console* m_console;
    // Guards m_noted, since calls may be noted from different threads. It also makes this class
    // non-copyable, which is why the SDK classes hold it by reference.
    std::mutex m_mutex;
    // Keys of the form "SDK.method" already reported. Entries are not removed, so a method is
    // reported once in the lifetime of this object.
    std::set<std::string> m_noted;
};

class NullFirebaseSdk : public IFirebaseSdk {
public:
    explicit NullFirebaseSdk(NotAvailable& n) : m_n(n) {}
    std::string CheckAndFixDependencies() override;
    void SetAnalyticsCollectionEnabled(bool) override;
    void SetSessionTimeoutMinutes(int) override;
    void SubscribeMessaging(std::function<void(const std::string&)>,
                            std::function<void(const std::string&)>) override;
    void LogEvent(const std::string&, const SdkParams&) override;
    void SetUserProperty(const std::string&, const std::string&) override;
    void SetUserId(const std::string&) override;
    void ResetAnalyticsData() override;
    void GetAnalyticsInstanceId(std::function<void(const SdkResult&)> done) override;

private:
    // Not owned; it must live as long as this object.
    NotAvailable& m_n;
};

class NullAppsFlyerSdk : public IAppsFlyerSdk {
public:
    explicit NullAppsFlyerSdk(NotAvailable& n) : m_n(n) {}
    void SendEvent(const std::string&, const SdkParams&) override;

private:
    NotAvailable& m_n;
};

class NullFacebookSdk : public IFacebookSdk {
public:
    explicit NullFacebookSdk(NotAvailable& n) : m_n(n) {}
    bool IsInitialized() override;
    void Init(std::function<void()> onInit, std::function<void(bool)>) override;
    void ActivateApp() override;
    bool IsLoggedIn() override;
    std::string AccessToken() override;
    void LogInWithReadPermissions(const std::vector<std::string>&, Done done) override;
    void LogOut() override;
    void ShareLink(const std::string&, const std::string&, const std::string&, const std::string&,
                   Done done) override;
    void GraphGet(const std::string&, Done done) override;
    void AppRequest(const std::string&, Done done) override;
    void LogAppEvent(const std::string&, std::optional<float>, const SdkParams&) override;
    void LogPurchase(double, const std::string&) override;

private:
    NotAvailable& m_n;
};

class NullAdsSdk : public IAdsSdk {
public:
    explicit NullAdsSdk(NotAvailable& n) : m_n(n) {}
    // Drops the handler without a note, because no ad event is ever raised here.
    void On(const std::string&, Handler) override {}
    void Init(const std::string&) override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    void LoadBanner(const std::string&, const std::string&, const std::string&) override;
    void DisplayBanner(const std::string&) override;
    void SetGDPRConsent(bool) override;

private:
    NotAvailable& m_n;
};

class NullChannelSdk : public IChannelSdk {
public:
    explicit NullChannelSdk(NotAvailable& n) : m_n(n) {}
    void Init(const std::string&, const std::string&, const std::string&,
              const std::string&) override;
    std::string GetChannelId() override;
    void SetUserListener(const std::string&, const std::string&) override;
    bool IsUserFunctionSupported(const std::string&) override;
    void CallUserFunction(const std::string&, const Param&) override;
    void Login(const SdkParams&) override;
    void SetPayListener(const std::string&, const std::string&) override;
    void ResetPayState() override;
    void PayForProduct(const SdkParams&, const std::string&) override;

private:
    NotAvailable& m_n;
};

}  // namespace lumora::engine
