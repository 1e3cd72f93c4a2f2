/*
 * Sends business events from the scripts to Firebase, Facebook and, for purchases, AppsFlyer.
 * Events without an argument are rows of one table that Fan works through; Purchased and Rated
 * carry a money text and have their own methods. Instance hands out the scene's component or an
 * unattached stand-alone object, and host() picks the engine that fits either case. For the
 * component, Awake publishes it as the instance, and Start checks the Firebase dependencies before
 * subscribing to messages and switching collection on.
 */
#include "bridges/FirebaseAnalyticsManager.h"

#include "bridges/BridgeText.h"
#include "bridges/FacebookManager.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"

namespace lumora {

using engine::Debug;
using engine::Value;

namespace {
using FM = FacebookManager;
// Each row holds the script method name, the console line, the Firebase event name and the
// Facebook function. Registration loops over these rows, so a new row also becomes a script
// method. Spelling matters per column: the script calls "Added2Cart" while Firebase receives
// "added2Cart".
constexpr FirebaseAnalyticsManager::FanOut kFanOuts[] = {
    {"Added2Cart", "added2Cart event.", "added2Cart", &FM::LogAddToCartEvent},
    {"AddedPaymentInfo", "addedPaymentInfo event.", "addedPaymentInfo",
     &FM::LogAddPaymentInfoEvent},
    {"InitiatedCheckout", "initiatedCheckout event.", "initiatedCheckout",
     &FM::LogInitiateCheckoutEvent},
    {"AchievedLevel", "achievedLevel event.", "achievedLevel", &FM::LogAchieveLevelEvent},
    {"CompletedTutorial", "completedTutorial event.", "completedTutorial",
     &FM::LogCompleteTutorialEvent},
    {"CompletedRegistration", "completedRegistration event.", "completedRegistration",
     &FM::LogCompleteRegistrationEvent},
    {"UnlockedAchievement", "unlockedAchievement event.", "unlockedAchievement",
     &FM::LogUnlockAchievementEvent},
    {"Searched", "searched event.", "searched", &FM::LogSearchEvent},
    {"ViewedContent", "viewedContent event.", "viewedContent", &FM::LogViewContentEvent},
    {"Contact", "Contact event.", "Contact", &FM::LogContactEvent},
    {"SpentCredits", "spentCredits event.", "spentCredits", &FM::LogSpendCreditsEvent},
    {"AppPurchaseDailySale", "appPurchaseDailySale event.", "appPurchaseDailySale",
     &FM::LogAppPurchaseDailySaleEvent},
    {"LevelThirty", "levelThirty event.", "levelThirty", &FM::LogLevelThirtyEvent},
    {"LoginFifthCollect", "loginFifthCollect event.", "loginFifthCollect",
     &FM::LogLoginFifthCollectEvent},
    {"AddedToWishList", "addedToWishList event.", "addedToWishList", &FM::LogAddToWishlistEvent},
};
}  // namespace

// Weak, so this pointer does not keep a scene component alive after its owner lets go.
std::weak_ptr<FirebaseAnalyticsManager> FirebaseAnalyticsManager::s_instance;
// Owns the unattached object, which has no scene to hold it; with only the weak pointer it would
// be destroyed as soon as the caller dropped it.
std::shared_ptr<FirebaseAnalyticsManager> FirebaseAnalyticsManager::s_unattached;

// There are three cases. A live component on a game object is returned untouched. A live
// unattached object is reused and pointed at the calling engine. When neither exists, a new
// unattached object is made, stored in both statics and pointed at that engine.
std::shared_ptr<FirebaseAnalyticsManager> FirebaseAnalyticsManager::Instance(engine::Engine& e) {
    auto p = s_instance.lock();
    if (engine::IsAlive(p) && p->gameObject()) return p;
    if (!engine::IsAlive(p)) {
        s_unattached = std::make_shared<FirebaseAnalyticsManager>();
        s_instance = s_unattached;
        p = s_unattached;
    }
    // An unattached instance outlives engines: it talks to the one asking now.
    p->m_engine = &e;
    return p;
}

// The object's own engine comes first. The fallback is set only in Instance, so an unattached
// object has to be obtained there before its events are used.
engine::Engine& FirebaseAnalyticsManager::host() {
    if (engine::Engine* e = enginePtr()) return *e;
    return *m_engine;
}

// From here on Instance returns this component, even if an unattached object was handed out
// earlier.
void FirebaseAnalyticsManager::Awake() {
    s_instance = std::static_pointer_cast<FirebaseAnalyticsManager>(shared_from_this());
}

void FirebaseAnalyticsManager::Start() {
    BridgeText::Guard("FirebaseAnalyticsManager.Start", [&] {
        std::string status = host().sdk().firebase().CheckAndFixDependencies();
        // Any other status ends the setup here: no subscriptions are made, and firebaseInitialized
        // and app keep their initial values.
        if (status != "Available") {
            Debug::LogError("Could not resolve all Firebase dependencies: " + status);
            return;
        }
        InitializeFirebase();
        // Set after the setup call, so an exception in there leaves the name empty.
        app = "[DEFAULT]";
    });
}

void FirebaseAnalyticsManager::InitializeFirebase() {
    auto& fb = host().sdk().firebase();
    // The SDK keeps the callbacks, and a shared pointer in them would keep this component alive
    // with them. With a weak one, a message that arrives after its destruction is ignored.
    // shared_from_this requires that a shared_ptr already owns the object.
    auto weak = std::weak_ptr<FirebaseAnalyticsManager>(
        std::static_pointer_cast<FirebaseAnalyticsManager>(shared_from_this()));
    fb.SubscribeMessaging(
        [weak](const std::string& token) {
            if (auto self = weak.lock()) self->OnTokenReceived(token);
        },
        [weak](const std::string& from) {
            if (auto self = weak.lock()) self->OnMessageReceived(from);
        });
    fb.SetAnalyticsCollectionEnabled(true);
    fb.SetSessionTimeoutMinutes(30);
    // Set last, so a call above that throws leaves the flag false.
    firebaseInitialized = true;
}

void FirebaseAnalyticsManager::SetUserProperty(const std::string& singnType) {
    BridgeText::Guard("SetUserProperty", [&] {
        host().sdk().firebase().SetUserProperty("sign_up_method", singnType);
    });
}
void FirebaseAnalyticsManager::SetUserId(const std::string& userId) {
    BridgeText::Guard("SetUserId", [&] { host().sdk().firebase().SetUserId(userId); });
}
void FirebaseAnalyticsManager::AnalyticsLogin() {
    Debug::Log("Logging a login event.");
    BridgeText::Guard("AnalyticsLogin", [&] { host().sdk().firebase().LogEvent("login", {}); });
}
void FirebaseAnalyticsManager::AnalyticsScore() {
    Debug::Log("Logging a post-score event.");
    BridgeText::Guard("AnalyticsScore", [&] {
        // The score is fixed, so each call reports 42.
        host().sdk().firebase().LogEvent("post_score", {{"score", Value(int64_t(42))}});
    });
}
void FirebaseAnalyticsManager::AnalyticsGroupJoin() {
    Debug::Log("Logging a group join event.");
    BridgeText::Guard("AnalyticsGroupJoin", [&] {
        host().sdk().firebase().LogEvent("join_group", {{"group_id", Value("spoon_welders")}});
    });
}
void FirebaseAnalyticsManager::AnalyticsLevelUp() {
    Debug::Log("Logging a level up event.");
    BridgeText::Guard("AnalyticsLevelUp", [&] {
        // Level, character and accuracy are fixed too. Widening 3.14f keeps the float's rounding,
        // so the accuracy sent is about 3.1400001, not 3.14.
        host().sdk().firebase().LogEvent("level_up", {{"level", Value(int64_t(5))},
                                                      {"character", Value("mrspoon")},
                                                      {"hit_accuracy", Value(double(3.14f))}});
    });
}
void FirebaseAnalyticsManager::ResetAnalyticsData() {
    Debug::Log("Reset analytics data.");
    BridgeText::Guard("ResetAnalyticsData", [&] { host().sdk().firebase().ResetAnalyticsData(); });
}
std::string FirebaseAnalyticsManager::DisplayAnalyticsInstanceId() {
    std::string id;
    BridgeText::Guard("DisplayAnalyticsInstanceId", [&] {
        host().sdk().firebase().GetAnalyticsInstanceId([&id](const engine::SdkResult& r) {
            if (r.cancelled) {
                Debug::Log("App instance ID fetch was canceled.");
            } else if (!r.error.empty()) {
                Debug::Log("Encounted an error fetching app instance ID " + r.error);
            } else {
                Debug::Log("App instance ID: " + r.rawResult);
                id = r.rawResult;
            }
        });
    });
    return id;
}
// Sends exactly one parameter, and its value goes out as text even when it looks like a number.
void FirebaseAnalyticsManager::CustomEvent(const std::string& name,
                                           const std::string& parameterName,
                                           const std::string& parameterValue) {
    BridgeText::Guard("CustomEvent", [&] {
        host().sdk().firebase().LogEvent(name, {{parameterName, Value(parameterValue)}});
    });
}
// The parameter is unnamed and the log line says only that a token arrived, which keeps the token
// itself out of the console.
void FirebaseAnalyticsManager::OnTokenReceived(const std::string&) {
    Debug::Log("Received a push registration token.");
}
void FirebaseAnalyticsManager::OnMessageReceived(const std::string& from) {
    Debug::Log("Received a new message from: " + from);
}

std::span<const FirebaseAnalyticsManager::FanOut> FirebaseAnalyticsManager::FanOuts() {
    return kFanOuts;
}

// Logs the line, then sends the Firebase event, then the Facebook one. For "Searched" that means
// "searched event." on the console, "searched" to Firebase and LogSearchEvent for Facebook.
void FirebaseAnalyticsManager::Fan(const FanOut& f) {
    Debug::Log(f.line);
    BridgeText::Guard(f.operation, [&] { host().sdk().firebase().LogEvent(f.firebaseEvent, {}); });
    // Runs outside the Guard above, so an exception that leaves the Facebook function also leaves
    // this method.
    f.facebook(host());
}

// The order decides what a bad amount still sends. With "abc" the Firebase step has already run
// when ParseMoney throws, so neither Facebook event nor the AppsFlyer event follows.
void FirebaseAnalyticsManager::Purchased(const std::string& money) {
    Debug::Log("Purchased event.");
    BridgeText::Guard("Purchased", [&] {
        host().sdk().firebase().LogEvent("Purchased", {{"money", Value(money)}});
    });
    FacebookManager::LogPurchasedEvent(host(), FacebookManager::ParseMoney(money));
    FacebookManager::LogPurchaseEvent(host(), money);
    onSendAppsFlyerPurchaseEvent(money);
}

void FirebaseAnalyticsManager::Rated(const std::string& money) {
    Debug::Log("Rated event.");
    BridgeText::Guard("Rated", [&] {
        host().sdk().firebase().LogEvent("rated", {{"money", Value(money)}});
    });
    // ParseMoney runs before the Facebook call, so a text that is not a number sends no Facebook
    // rating.
    FacebookManager::LogRateEvent(host(), FacebookManager::ParseMoney(money));
}

// Sends the amount as the text it was given, without parsing it. Currency, quantity and content
// type are fixed, so the amount is reported as US dollars whatever the store charged in.
void FirebaseAnalyticsManager::onSendAppsFlyerPurchaseEvent(const std::string& money) {
    BridgeText::Guard("onSendAppsFlyerPurchaseEvent", [&] {
        host().sdk().appsFlyer().SendEvent("af_purchase",
                                           {{"af_currency", Value("USD")},
                                            {"af_revenue", Value(money)},
                                            {"af_quantity", Value("1")},
                                            {"af_content_type", Value("category_a")}});
    });
}

}  // namespace lumora
