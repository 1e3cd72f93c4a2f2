/*
 * Answers the SDK interfaces where no real SDK exists. Nearly all the work is one call to a shared
 * NotAvailable, which writes a console line the first time a given SDK and method pair is used and
 * stays silent after that. Queries then return false or an empty text, and requests that carry a
 * completion handler run it at once with an error, so game code waiting for an answer is not left
 * hanging.
 */
#include "engine/sdk/NullSdks.h"

#include "engine/log/Console.h"

namespace lumora::engine {

// Builds the key from both names, as in "Firebase.LogEvent", because methods such as Init exist in
// several SDKs and each needs its own line. A repeated key returns early.
void NotAvailable::Note(const char* sdk, const char* method) {
    std::string key = std::string(sdk) + "." + method;
    {
        // The lock covers only the set of keys and is released before the console is written to,
        // so a slow console does not hold up other threads that are noting calls.
        std::lock_guard lock(m_mutex);
        if (!m_noted.insert(key).second) return;
    }
    // The first LogEvent call gives "Firebase.LogEvent: not available off the device". With no
    // console the key is still remembered, but nothing is written.
    if (m_console) m_console->Log(key + ": " + kText + " off the device");
}

namespace {
// Shared failure answer for completion handlers. Only the error text is set, so the other fields
// keep their defaults.
SdkResult Unavailable() {
    SdkResult r;
    r.error = NotAvailable::kText;
    return r;
}
}  // namespace

// --- Firebase ---
std::string NullFirebaseSdk::CheckAndFixDependencies() {
    m_n.Note("Firebase", "CheckAndFixDependencies");
    // Differs from "Available", the one status the interface defines as usable.
    return "UnavailableOther";
}
void NullFirebaseSdk::SetAnalyticsCollectionEnabled(bool) {
    m_n.Note("Firebase", "SetAnalyticsCollectionEnabled");
}
void NullFirebaseSdk::SetSessionTimeoutMinutes(int) {
    m_n.Note("Firebase", "SetSessionTimeoutMinutes");
}
// Both callbacks are dropped, so neither a token nor a message is delivered.
void NullFirebaseSdk::SubscribeMessaging(std::function<void(const std::string&)>,
                                         std::function<void(const std::string&)>) {
    m_n.Note("Firebase", "SubscribeMessaging");
}
void NullFirebaseSdk::LogEvent(const std::string&, const SdkParams&) {
    m_n.Note("Firebase", "LogEvent");
}
void NullFirebaseSdk::SetUserProperty(const std::string&, const std::string&) {
    m_n.Note("Firebase", "SetUserProperty");
}
void NullFirebaseSdk::SetUserId(const std::string&) {
    m_n.Note("Firebase", "SetUserId");
}
void NullFirebaseSdk::ResetAnalyticsData() {
    m_n.Note("Firebase", "ResetAnalyticsData");
}
void NullFirebaseSdk::GetAnalyticsInstanceId(std::function<void(const SdkResult&)> done) {
    m_n.Note("Firebase", "GetAnalyticsInstanceId");
    // Runs on the caller's stack, before this method returns, so the caller must have its state
    // ready beforehand. An empty handler is skipped.
    if (done) done(Unavailable());
}

// --- AppsFlyer ---
void NullAppsFlyerSdk::SendEvent(const std::string&, const SdkParams&) {
    m_n.Note("AppsFlyer", "SendEvent");
}

// --- Facebook ---
bool NullFacebookSdk::IsInitialized() {
    m_n.Note("Facebook", "IsInitialized");
    return false;
}
void NullFacebookSdk::Init(std::function<void()> onInit, std::function<void(bool)>) {
    m_n.Note("Facebook", "Init");
    if (onInit) onInit();  // completes, still not initialised
}
void NullFacebookSdk::ActivateApp() {
    m_n.Note("Facebook", "ActivateApp");
}
bool NullFacebookSdk::IsLoggedIn() {
    m_n.Note("Facebook", "IsLoggedIn");
    return false;
}
std::string NullFacebookSdk::AccessToken() {
    m_n.Note("Facebook", "AccessToken");
    // The interface's value for a logged-out user, in line with IsLoggedIn returning false.
    return "";
}
void NullFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>&, Done done) {
    m_n.Note("Facebook", "LogInWithReadPermissions");
    // A login ends as an error rather than as a cancellation by the user.
    if (done) done(Unavailable());
}
void NullFacebookSdk::LogOut() {
    m_n.Note("Facebook", "LogOut");
}
void NullFacebookSdk::ShareLink(const std::string&, const std::string&, const std::string&,
                                const std::string&, Done done) {
    m_n.Note("Facebook", "ShareLink");
    if (done) done(Unavailable());
}
void NullFacebookSdk::GraphGet(const std::string&, Done done) {
    m_n.Note("Facebook", "GraphGet");
    if (done) done(Unavailable());
}
void NullFacebookSdk::AppRequest(const std::string&, Done done) {
    m_n.Note("Facebook", "AppRequest");
    if (done) done(Unavailable());
}
void NullFacebookSdk::LogAppEvent(const std::string&, std::optional<float>, const SdkParams&) {
    m_n.Note("Facebook", "LogAppEvent");
}
void NullFacebookSdk::LogPurchase(double, const std::string&) {
    m_n.Note("Facebook", "LogPurchase");
}

// --- Ads ---
void NullAdsSdk::Init(const std::string&) {
    m_n.Note("AdTiming", "Init");
}
bool NullAdsSdk::IsRewardedVideoReady() {
    m_n.Note("AdTiming", "IsRewardedVideoReady");
    // Code that checks readiness before showing a video takes its no-ad path.
    return false;
}
void NullAdsSdk::ShowRewardedVideo() {
    m_n.Note("AdTiming", "ShowRewardedVideo");
}
bool NullAdsSdk::IsInterstitialReady() {
    m_n.Note("AdTiming", "IsInterstitialReady");
    return false;
}
void NullAdsSdk::ShowInterstitial() {
    m_n.Note("AdTiming", "ShowInterstitial");
}
void NullAdsSdk::LoadBanner(const std::string&, const std::string&, const std::string&) {
    m_n.Note("AdTiming", "LoadBanner");
}
void NullAdsSdk::DisplayBanner(const std::string&) {
    m_n.Note("AdTiming", "DisplayBanner");
}
void NullAdsSdk::SetGDPRConsent(bool) {
    m_n.Note("AdTiming", "SetGDPRConsent");
}

// --- Channel ---
void NullChannelSdk::Init(const std::string&, const std::string&, const std::string&,
                          const std::string&) {
    m_n.Note("AnySDK", "Init");
}
std::string NullChannelSdk::GetChannelId() {
    m_n.Note("AnySDK", "GetChannelId");
    return "";
}
void NullChannelSdk::SetUserListener(const std::string&, const std::string&) {
    m_n.Note("AnySDK", "SetUserListener");
}
bool NullChannelSdk::IsUserFunctionSupported(const std::string&) {
    m_n.Note("AnySDK", "IsUserFunctionSupported");
    // Tells callers that test for support first to skip the optional plugin functions.
    return false;
}
void NullChannelSdk::CallUserFunction(const std::string&, const Param&) {
    m_n.Note("AnySDK", "CallUserFunction");
}
void NullChannelSdk::Login(const SdkParams&) {
    m_n.Note("AnySDK", "Login");
}
void NullChannelSdk::SetPayListener(const std::string&, const std::string&) {
    m_n.Note("AnySDK", "SetPayListener");
}
void NullChannelSdk::ResetPayState() {
    m_n.Note("AnySDK", "ResetPayState");
}
void NullChannelSdk::PayForProduct(const SdkParams&, const std::string&) {
    m_n.Note("AnySDK", "PayForProduct");
}

}  // namespace lumora::engine
