#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Placed in the start scene: sets up the analytics and push services, and fans each business
// event the scripts report out to the three analytics services under their fixed names.
class FirebaseAnalyticsManager : public engine::MonoBehaviour {
public:
    struct FanOut {
        const char* operation;      // as scripts call it
        const char* line;           // console line
        const char* firebaseEvent;  // analytics event
        void (*facebook)(engine::Engine&);
    };

    const char* TypeName() const override { return "FirebaseAnalyticsManager"; }

    std::string dependencyStatus = "UnavailableOther";
    bool firebaseInitialized = false;
    std::string app;  // the default app's name once the check passed

    static std::weak_ptr<FirebaseAnalyticsManager> s_instance;
    // The component, or a new unattached one whose start never runs (its events still work).
    static std::shared_ptr<FirebaseAnalyticsManager> Instance(engine::Engine& e);

    void Awake() override;
    void Start() override;
    void InitializeFirebase();

    void SetUserProperty(const std::string& singnType);
    void SetUserId(const std::string& userId);
    void AnalyticsLogin();
    void AnalyticsScore();
    void AnalyticsGroupJoin();
    void AnalyticsLevelUp();
    void ResetAnalyticsData();
    // The id once fetched ("" until then or on failure).
    std::string DisplayAnalyticsInstanceId();
    void CustomEvent(const std::string& name, const std::string& parameterName,
                     const std::string& parameterValue);
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);

    // The events without an argument.
    static std::span<const FanOut> FanOuts();
    void Fan(const FanOut& f);
    // A money text that is not a number fails after the analytics event was logged.
    void Purchased(const std::string& money);
    void Rated(const std::string& money);
    void onSendAppsFlyerPurchaseEvent(const std::string& money);

    // The engine this instance talks to (its own, or the one it was made for when unattached).
    engine::Engine& host();

private:
    engine::Engine* m_engine = nullptr;
    static std::shared_ptr<FirebaseAnalyticsManager> s_unattached;
};

}  // namespace lumora
