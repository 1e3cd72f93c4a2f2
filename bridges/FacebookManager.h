#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SdkTypes.h"

namespace lumora::engine {
class Engine;
}

namespace lumora {

// The social network's login, link sharing, profile and friends queries, invitations and app
// events, over the engine's SDK. A failing SDK call ends in the file log.
class FacebookManager {
public:
    // --- Login and sharing ---
    static void Init(engine::Engine& e);
    static void InitCallback(engine::Engine& e);
    static void OnHideApp(engine::Engine& e, bool isGameShown);
    static void FBLogin(engine::Engine& e);
    static void FBLogOut(engine::Engine& e);
    static void AuthCallback(engine::Engine& e, const engine::SdkResult& result);
    // The two actions are accepted and not used.
    static void FBShareLink(engine::Engine& e, const std::string& uri, const std::string& picUri,
                            const std::string& contentTitle, const std::string& contentDesc);
    static void GetSelfInfo(engine::Engine& e);
    static void GetFBFriendInGame(engine::Engine& e);
    static void FBInvite(engine::Engine& e, const std::string& message);
    // The "to" member of an invitation result, split at commas. Throws when it is missing.
    static std::vector<std::string> InviteInfoToArry(const std::string& info);

    // --- App events ---
    static void LogPurchasedEvent(engine::Engine& e, double money);
    static void LogAddToCartEvent(engine::Engine& e);
    static void LogAddPaymentInfoEvent(engine::Engine& e);
    static void LogRateEvent(engine::Engine& e, double ratingGiven);
    static void LogInitiateCheckoutEvent(engine::Engine& e);
    static void LogAchieveLevelEvent(engine::Engine& e);
    static void LogCompleteTutorialEvent(engine::Engine& e);
    static void LogCompleteRegistrationEvent(engine::Engine& e);
    static void LogUnlockAchievementEvent(engine::Engine& e);
    static void LogSearchEvent(engine::Engine& e);
    static void LogViewContentEvent(engine::Engine& e);
    static void LogSpendCreditsEvent(engine::Engine& e);
    static void LogAppPurchaseDailySaleEvent(engine::Engine& e);
    static void LogLevelThirtyEvent(engine::Engine& e);
    static void LogLoginFifthCollectEvent(engine::Engine& e);
    static void LogAddToWishlistEvent(engine::Engine& e);
    static void LogContactEvent(engine::Engine& e);
    // Throws std::invalid_argument when `money` is not a number.
    static void LogPurchaseEvent(engine::Engine& e, const std::string& money);

    // The app events by name, for the script surface.
    struct AppEvent {
        const char* name;
        void (*log)(engine::Engine&);
    };
    static const std::vector<AppEvent>& AppEvents();

    // A money text as a number; throws std::invalid_argument ("format") otherwise.
    static double ParseMoney(const std::string& money);
};

}  // namespace lumora
