/*
 * Links the ads SDK and the scripts through one static table. Start binds each row to the SDK
 * event it names, and Handle turns a fired event into a status line, an optional script call and,
 * for a loaded banner, the display call. Requests from the scripts go the other way, with the SDK
 * calls wrapped in BridgeText::Guard. Start must run before a banner is loaded, because it fills
 * the placement id.
 */
#include "bridges/AdTimingSdk.h"

#include "bridges/BridgeText.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"

namespace lumora {

namespace {
// The rows have static storage, which lets the bound callbacks keep plain pointers to them. Three
// rows name a script function: the rewarded video's close and reward, and the interstitial's
// close.
constexpr AdTimingSdk::Handler kHandlers[] = {
    {"InitSuccess", "OnInitSuccess", "AdTiming Sdk Init Success", false, nullptr},
    {"InitError", "OnInitError", "AdTiming Sdk Init Error ", true, nullptr},
    {"RewardedVideoAvailabilityChanged", "RewardedVideoAvailabilityChangedEvent",
     "RewardedVideo ad can show :", true, nullptr},
    {"RewardedVideoClicked", "RewardedVideoClickedEvent", "rewardedVideo ad clicked scene: ", true,
     nullptr},
    {"RewardedVideoClosed", "RewardedVideoAdClosedEvent", "rewardedVideo ad closed scene: ", true,
     "RewardedVideoAdClosed"},
    {"RewardedVideoStarted", "RewardedVideoAdStartedEvent",
     "rewardedVideo ad startd event scene : ", true, nullptr},
    {"RewardedVideoEnded", "RewardedVideoAdEndedEvent", "rewardedVideo ad play ended scene: ", true,
     nullptr},
    {"RewardedVideoShowFailed", "RewardedVideoAdShowFailedEvent",
     "rewardedVideo ad show failed error : ", true, nullptr},
    {"RewardedVideoRewarded", "RewardedVideoAdRewardedEvent",
     "rewardedVideo ad rewarded scene: ", true, "RewardedVideoAdRewarded"},
    {"RewardedVideoShow", "RewardedVideoAdShowEvent", "rewardedVideo ad show scene: ", true,
     nullptr},
    {"InterstitialAvailabilityChanged", "InterstitialAdAvailabilityChangedEvent",
     "Interstitial ad can show :", true, nullptr},
    {"InterstitialShow", "InterstitialAdShowEvent", "Interstitial ad show scene:", true, nullptr},
    {"InterstitialShowFailed", "InterstitialAdShowFaiedEvent",
     "Interstitial ad show failed error: ", true, nullptr},
    {"InterstitialClicked", "InterstitialAdClickedEvent", "Interstitial ad clicked scene: ", true,
     nullptr},
    {"InterstitialClosed", "InterstitialAdClosedEvent", "Interstitial ad closed scene: ", true,
     "InterstitialAdClosed"},
    {"BannerLoadSuccess", "BannerLoadSuccessEvent", "banner load success", false, nullptr},
    {"BannerClicked", "BannerClickedEvent", "banner ad clicked", false, nullptr},
    {"BannerLoadFailed", "BannerLoadFailedEvent", "banner load failed error : ", true, nullptr},
};
}  // namespace

std::shared_ptr<AdTimingSdk> AdTimingSdk::s_instance;

// An object made here is attached to no scene object, which is why the public requests test
// enginePtr() before they use the SDK.
std::shared_ptr<AdTimingSdk> AdTimingSdk::Instance() {
    if (!engine::IsAlive(s_instance)) s_instance = std::make_shared<AdTimingSdk>();
    return s_instance;
}

// Replaces whatever Instance held, including an object it made itself, so the last component to
// wake wins.
void AdTimingSdk::Awake() {
    s_instance = std::static_pointer_cast<AdTimingSdk>(shared_from_this());
}

std::span<const AdTimingSdk::Handler> AdTimingSdk::Handlers() {
    return kHandlers;
}

// Status lines go out at error level, successes included, so an error entry from here need not
// mean a failure.
void AdTimingSdk::UpdateInfo(const std::string& msg) {
    engine::Debug::LogError(msg);
}

void AdTimingSdk::Start() {
    m_appKey = appKeyAndroid;
    m_bannerPlacementId = bannerPidAndroid;
    engine::Debug::LogError("start");
    auto& ads = enginePtr()->sdk().ads();
    // The handlers stay bound for the life of the process, past this component.
    auto weak =
        std::weak_ptr<AdTimingSdk>(std::static_pointer_cast<AdTimingSdk>(shared_from_this()));
    // The callbacks hold the component weakly: a shared pointer would keep it alive as long as the
    // SDK holds them. The row pointer stays valid because the table is static.
    for (const auto& h : kHandlers)
        ads.On(h.event, [weak, p = &h](const std::string& arg) {
            // Once the component is gone the lock fails and the event is dropped without a status
            // line.
            if (auto self = weak.lock()) self->Handle(*p, arg);
        });
    // Init comes after the binding, so an event raised during initialisation already finds its
    // handler.
    UpdateInfo("Start Init Sdk");
    BridgeText::Guard("AdTimingSdk.Init", [&] { ads.Init(m_appKey); });
}

// For "InitError" with the text "timeout" the line reads "AdTiming Sdk Init Error timeout"; for
// "BannerLoadSuccess" the text is ignored.
void AdTimingSdk::Handle(const Handler& h, const std::string& arg) {
    UpdateInfo(h.withArg ? std::string(h.status) + arg : std::string(h.status));
    if (h.luaFunction) BridgeText::ForwardNone(enginePtr(), "AdTimingAds", h.luaFunction);
    // The string_view makes this compare characters; two plain char pointers would compare
    // addresses. This step completes LoadAndShowBanner, which only asks for the load.
    if (std::string_view(h.event) == "BannerLoadSuccess" && enginePtr())
        BridgeText::Guard("AdTimingSdk.DisplayBanner",
                          [&] { enginePtr()->sdk().ads().DisplayBanner(m_bannerPlacementId); });
}

void AdTimingSdk::ShowRewardedVideo() {
    if (IsRewardedVideoReady())
        BridgeText::Guard("AdTimingSdk.ShowRewardedVideo",
                          [&] { enginePtr()->sdk().ads().ShowRewardedVideo(); });
    else
        UpdateInfo("rewardedVideo Ad not ready");
}

bool AdTimingSdk::IsRewardedVideoReady() {
    // The answer is false without an engine, and false is also the fallback handed to Guard, so a
    // caller cannot tell "not ready" from a failed query.
    return enginePtr() && BridgeText::Guard("AdTimingSdk.IsRewardedVideoReady", false, [&] {
               return enginePtr()->sdk().ads().IsRewardedVideoReady();
           });
}

void AdTimingSdk::ShowInterstitial() {
    // Readiness is asked afresh for each request; an ad that is not ready gives only a status
    // line, and nothing is queued for later.
    if (IsInterstitialReady())
        BridgeText::Guard("AdTimingSdk.ShowInterstitial",
                          [&] { enginePtr()->sdk().ads().ShowInterstitial(); });
    else
        UpdateInfo("Interstitial ad not ready");
}

bool AdTimingSdk::IsInterstitialReady() {
    return enginePtr() && BridgeText::Guard("AdTimingSdk.IsInterstitialReady", false, [&] {
               return enginePtr()->sdk().ads().IsInterstitialReady();
           });
}

void AdTimingSdk::LoadAndShowBanner() {
    UpdateInfo("banner loading...");
    if (!enginePtr()) return;
    BridgeText::Guard("AdTimingSdk.LoadBanner", [&] {
        // Nothing is displayed here: the banner appears when the SDK reports BannerLoadSuccess and
        // Handle passes on the same placement id.
        enginePtr()->sdk().ads().LoadBanner(m_bannerPlacementId, "BANNER", "BOTTOM");
    });
}

void AdTimingSdk::setGdprTrue() {
    UpdateInfo("setGDPR true");
    if (enginePtr())
        BridgeText::Guard("AdTimingSdk.SetGDPRConsent",
                          [&] { enginePtr()->sdk().ads().SetGDPRConsent(true); });
}

void AdTimingSdk::setGdprFalse() {
    UpdateInfo("setGDPR false");
    if (enginePtr())
        BridgeText::Guard("AdTimingSdk.SetGDPRConsent",
                          [&] { enginePtr()->sdk().ads().SetGDPRConsent(false); });
}

}  // namespace lumora
