/*
 * Simulates the SDKs by writing calls with their arguments to a shared recorder and turning the
 * recorder's JSON answers into return values. Where no answer of the right type comes back, a
 * default or a locally kept state is used. Facebook requests go through Ask, which either finishes
 * at once or parks the handler until Complete is called; both routes end in Finish. Handlers for
 * tokens, messages, ad events and hiding are stored, and run only when the matching method, such
 * as ReceiveToken or Raise, is called.
 */
#include "engine/sdk/RecordingSdks.h"

namespace lumora::engine {

namespace {
// Appends tail to head in order without merging equal names, so an event parameter called "name"
// follows the event's own "name" entry rather than replacing it.
SdkParams With(SdkParams head, const SdkParams& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}
// Falls back on anything that is not a string, including the null that stands for no answer.
std::string TextOr(const nlohmann::json& j, const std::string& fallback) {
    return j.is_string() ? j.get<std::string>() : fallback;
}
bool BoolOr(const nlohmann::json& j, bool fallback) {
    return j.is_boolean() ? j.get<bool>() : fallback;
}
}  // namespace

// Turns a recorder answer into a result. The string "abc" becomes the raw result, {"cancelled":
// true} sets only that flag, and the number 7 becomes the raw text "7". Null leaves the result at
// its defaults.
SdkResult ToSdkResult(const nlohmann::json& j) {
    SdkResult r;
    if (j.is_string()) {
        r.rawResult = j.get<std::string>();
    } else if (j.is_object()) {
        // Missing keys take the given defaults. A key that is present must have the matching type,
        // as value() throws on a mismatch.
        r.cancelled = j.value("cancelled", false);
        r.error = j.value("error", std::string());
        r.rawResult = j.value("raw", std::string());
    } else if (!j.is_null()) {
        r.rawResult = j.dump();
    }
    return r;
}

// --- Firebase ---
std::string RecordingFirebaseSdk::CheckAndFixDependencies() {
    // Without a scripted text the service counts as usable, so the normal start-up path runs.
    return TextOr(m_r->Record("Firebase", "CheckAndFixDependencies"), "Available");
}
void RecordingFirebaseSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    m_r->Record("Firebase", "SetAnalyticsCollectionEnabled", {{"enabled", Value(enabled)}});
}
void RecordingFirebaseSdk::SetSessionTimeoutMinutes(int minutes) {
    m_r->Record("Firebase", "SetSessionTimeoutMinutes", {{"minutes", Value(int64_t(minutes))}});
}
void RecordingFirebaseSdk::SubscribeMessaging(std::function<void(const std::string&)> onToken,
                                              std::function<void(const std::string&)> onMessage) {
    m_r->Record("Firebase", "SubscribeMessaging");
    // Stored after recording, replacing earlier callbacks. Both stay unset until the first
    // subscription, and messages raised before that are dropped.
    m_onToken = std::move(onToken);
    m_onMessage = std::move(onMessage);
}
void RecordingFirebaseSdk::LogEvent(const std::string& name, const SdkParams& params) {
    m_r->Record("Firebase", "LogEvent", With({{"name", Value(name)}}, params));
}
void RecordingFirebaseSdk::SetUserProperty(const std::string& name, const std::string& value) {
    m_r->Record("Firebase", "SetUserProperty", {{"name", Value(name)}, {"value", Value(value)}});
}
void RecordingFirebaseSdk::SetUserId(const std::string& userId) {
    m_r->Record("Firebase", "SetUserId", {{"userId", Value(userId)}});
}
void RecordingFirebaseSdk::ResetAnalyticsData() {
    m_r->Record("Firebase", "ResetAnalyticsData");
}
// Completes before returning, with no waiting as in the Facebook requests. Without an answer the
// handler gets a default result.
void RecordingFirebaseSdk::GetAnalyticsInstanceId(std::function<void(const SdkResult&)> done) {
    SdkResult r;
    try {
        r = ToSdkResult(m_r->Record("Firebase", "GetAnalyticsInstanceId"));
    } catch (const SdkError& e) {
        // A recorder error reaches the caller through the handler, the way an SDK failure would,
        // and not as an exception.
        r.error = e.what();
    }
    if (done) done(r);
}
void RecordingFirebaseSdk::ReceiveToken(const std::string& token) {
    if (m_onToken) m_onToken(token);
}
void RecordingFirebaseSdk::ReceiveMessage(const std::string& from) {
    if (m_onMessage) m_onMessage(from);
}

// --- AppsFlyer ---
void RecordingAppsFlyerSdk::SendEvent(const std::string& name, const SdkParams& values) {
    m_r->Record("AppsFlyer", "SendEvent", With({{"name", Value(name)}}, values));
}

// --- Facebook ---
bool RecordingFacebookSdk::IsInitialized() {
    // A boolean answer from the recorder wins over the state left by Init.
    return BoolOr(m_r->Record("Facebook", "IsInitialized"), m_initialized);
}
void RecordingFacebookSdk::Init(std::function<void()> onInit, std::function<void(bool)> onHide) {
    // Initialisation succeeds unless the answer is the boolean false; onInit runs in both cases,
    // so callers need to check IsInitialized.
    m_initialized = BoolOr(m_r->Record("Facebook", "Init"), true);
    // Set before onInit runs, so a HideGame raised from inside onInit already reaches the new
    // handler.
    m_onHide = std::move(onHide);
    if (onInit) onInit();
}
void RecordingFacebookSdk::ActivateApp() {
    m_r->Record("Facebook", "ActivateApp");
}
bool RecordingFacebookSdk::IsLoggedIn() {
    return BoolOr(m_r->Record("Facebook", "IsLoggedIn"), m_loggedIn);
}
std::string RecordingFacebookSdk::AccessToken() {
    // Reads only the local login state and records nothing, so a scripted IsLoggedIn answer has no
    // effect on it.
    return m_loggedIn ? m_token : std::string();
}
void RecordingFacebookSdk::SetLoggedIn(bool loggedIn, const std::string& token) {
    m_loggedIn = loggedIn;
    // Logging out clears the token even if one was passed, so a token is held only while logged
    // in.
    m_token = loggedIn ? token : std::string();
}
// Common end of immediate and delayed requests. An answer {"loggedIn": true, "token": "t1"}
// updates the login state first, so that the handler already sees the user as logged in. A login
// answer without a true "loggedIn" leaves the state as it was.
void RecordingFacebookSdk::Finish(const std::string& method, const nlohmann::json& result,
                                  Done done) {
    if (method == "LogInWithReadPermissions" && result.is_object() &&
        result.value("loggedIn", false))
        SetLoggedIn(true, result.value("token", std::string()));
    if (done) done(ToSdkResult(result));
}
// Records the request, then decides whether to finish now or wait. An SdkError is turned into an
// {"error": ...} object, which is not null, so a failed request finishes at once and does not
// wait.
void RecordingFacebookSdk::Ask(const std::string& method, SdkParams params, Done done) {
    nlohmann::json result;
    try {
        result = m_r->Record("Facebook", method, std::move(params));
    } catch (const SdkError& e) {
        result = {{"error", e.what()}};
    }
    // Null alone is ambiguous: it can be a scripted answer or the lack of one. HasAnswer tells
    // them apart, so a scripted null completes with a default result. The key has the form
    // "Facebook.ShareLink".
    if (result.is_null() && !m_r->HasAnswer("Facebook." + method)) {
        // There is one slot per method, so a later request of the same kind replaces the handler
        // still waiting.
        m_waiting[method] = std::move(done);
        return;
    }
    Finish(method, result, std::move(done));
}
void RecordingFacebookSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                    Done done) {
    SdkParams p;
    // Each permission becomes its own entry under the same name, in the order given; two
    // permissions give two "permission" entries.
    for (const auto& perm : permissions) p.push_back({"permission", Value(perm)});
    Ask("LogInWithReadPermissions", std::move(p), std::move(done));
}
void RecordingFacebookSdk::LogOut() {
    m_r->Record("Facebook", "LogOut");
    SetLoggedIn(false);
}
void RecordingFacebookSdk::ShareLink(const std::string& uri, const std::string& title,
                                     const std::string& description, const std::string& picture,
                                     Done done) {
    Ask("ShareLink",
        {{"uri", Value(uri)},
         {"title", Value(title)},
         {"description", Value(description)},
         {"picture", Value(picture)}},
        std::move(done));
}
void RecordingFacebookSdk::GraphGet(const std::string& query, Done done) {
    Ask("GraphGet", {{"query", Value(query)}}, std::move(done));
}
void RecordingFacebookSdk::AppRequest(const std::string& message, Done done) {
    Ask("AppRequest", {{"message", Value(message)}}, std::move(done));
}
// The method name must match the one given to Ask exactly.
bool RecordingFacebookSdk::Complete(const std::string& method, const nlohmann::json& result) {
    auto it = m_waiting.find(method);
    if (it == m_waiting.end()) return false;
    Done done = std::move(it->second);
    // The slot is freed before the handler runs. A handler that makes the same request again can
    // then park its new handler without having it erased here.
    m_waiting.erase(it);
    Finish(method, result, std::move(done));
    return true;
}
void RecordingFacebookSdk::HideGame(bool isGameShown) {
    if (m_onHide) m_onHide(isGameShown);
}
void RecordingFacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                       const SdkParams& params) {
    SdkParams head{{"name", Value(name)}};
    // Left out when absent, so the record distinguishes no value from a value of 0.
    if (valueToSum) head.push_back({"valueToSum", Value(double(*valueToSum))});
    m_r->Record("Facebook", "LogAppEvent", With(std::move(head), params));
}
void RecordingFacebookSdk::LogPurchase(double amount, const std::string& currency) {
    m_r->Record("Facebook", "LogPurchase",
                {{"amount", Value(amount)}, {"currency", Value(currency)}});
}

// --- Ads ---
void RecordingAdsSdk::On(const std::string& event, Handler handler) {
    // Binding a name again swaps the handler but keeps its first position: binding a, b, a lists
    // a, b.
    if (!m_handlers.count(event)) m_order.push_back(event);
    m_handlers[event] = std::move(handler);
}
void RecordingAdsSdk::Init(const std::string& appKey) {
    m_r->Record("AdTiming", "Init", {{"appKey", Value(appKey)}});
}
bool RecordingAdsSdk::IsRewardedVideoReady() {
    return BoolOr(m_r->Record("AdTiming", "IsRewardedVideoReady"), false);
}
void RecordingAdsSdk::ShowRewardedVideo() {
    m_r->Record("AdTiming", "ShowRewardedVideo");
}
bool RecordingAdsSdk::IsInterstitialReady() {
    return BoolOr(m_r->Record("AdTiming", "IsInterstitialReady"), false);
}
void RecordingAdsSdk::ShowInterstitial() {
    m_r->Record("AdTiming", "ShowInterstitial");
}
void RecordingAdsSdk::LoadBanner(const std::string& placementId, const std::string& size,
                                 const std::string& position) {
    m_r->Record("AdTiming", "LoadBanner",
                {{"placementId", Value(placementId)},
                 {"size", Value(size)},
                 {"position", Value(position)}});
}
void RecordingAdsSdk::DisplayBanner(const std::string& placementId) {
    m_r->Record("AdTiming", "DisplayBanner", {{"placementId", Value(placementId)}});
}
void RecordingAdsSdk::SetGDPRConsent(bool consent) {
    m_r->Record("AdTiming", "SetGDPRConsent", {{"consent", Value(consent)}});
}
// An event bound to an empty handler returns false like an unbound one, though bound() still lists
// it.
bool RecordingAdsSdk::Raise(const std::string& event, const std::string& arg) {
    auto it = m_handlers.find(event);
    if (it == m_handlers.end() || !it->second) return false;
    Handler h = it->second;  // a handler may rebind itself
    h(arg);
    return true;
}

// --- Channel ---
void RecordingChannelSdk::Init(const std::string& appKey, const std::string& appSecret,
                               const std::string& privateKey, const std::string& oauthLoginServer) {
    m_r->Record("AnySDK", "Init",
                {{"appKey", Value(appKey)},
                 {"appSecret", Value(appSecret)},
                 {"privateKey", Value(privateKey)},
                 {"oauthLoginServer", Value(oauthLoginServer)}});
}
std::string RecordingChannelSdk::GetChannelId() {
    return TextOr(m_r->Record("AnySDK", "GetChannelId"), "");
}
void RecordingChannelSdk::SetUserListener(const std::string& objectName,
                                          const std::string& method) {
    m_r->Record("AnySDK", "SetUserListener",
                {{"object", Value(objectName)}, {"method", Value(method)}});
    m_user = {objectName, method};
}
// With the answer ["logout", "pause"], "pause" is supported and "exit" is not. A plain boolean
// applies to whichever function is asked about, and no answer means unsupported.
bool RecordingChannelSdk::IsUserFunctionSupported(const std::string& function) {
    auto r = m_r->Record("AnySDK", "IsUserFunctionSupported", {{"function", Value(function)}});
    if (r.is_array()) {
        for (auto& f : r)
            if (f.is_string() && f.get<std::string>() == function) return true;
        return false;
    }
    return BoolOr(r, false);
}
void RecordingChannelSdk::CallUserFunction(const std::string& function, const Param& param) {
    SdkParams p{{"function", Value(function)}};
    // A param in the monostate matches neither branch, leaving just the function name. An integer
    // adds one "param" entry, and a set of entries is appended under its own names.
    if (auto* i = std::get_if<int32_t>(&param)) p.push_back({"param", Value(int64_t(*i))});
    if (auto* e = std::get_if<SdkParams>(&param)) p = With(std::move(p), *e);
    m_r->Record("AnySDK", "CallUserFunction", p);
}
void RecordingChannelSdk::Login(const SdkParams& entries) {
    m_r->Record("AnySDK", "Login", entries);
}
void RecordingChannelSdk::SetPayListener(const std::string& objectName, const std::string& method) {
    m_r->Record("AnySDK", "SetPayListener",
                {{"object", Value(objectName)}, {"method", Value(method)}});
    // Kept for payListener(), which gives the object and method that payment callback texts are to
    // be sent to. A later call replaces the pair.
    m_pay = {objectName, method};
}
void RecordingChannelSdk::ResetPayState() {
    m_r->Record("AnySDK", "ResetPayState");
}
void RecordingChannelSdk::PayForProduct(const SdkParams& entries, const std::string& pluginId) {
    // The plugin id goes last, after the caller's entries, unlike the event calls, which put their
    // name first.
    m_r->Record("AnySDK", "PayForProduct", With(entries, {{"pluginId", Value(pluginId)}}));
}

}  // namespace lumora::engine
