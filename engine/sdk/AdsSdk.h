#pragma once

#include <functional>
#include <string>

namespace lumora::engine {

// The advertising SDK: rewarded videos, interstitials and banners. It reports what happens as
// named events carrying one text (a placement scene, an error, "True"/"False" for availability).
class IAdsSdk {
public:
    using Handler = std::function<void(const std::string& arg)>;
    virtual ~IAdsSdk() = default;

    // One handler per event; binding again replaces it.
    virtual void On(const std::string& event, Handler handler) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadBanner(const std::string& placementId, const std::string& size,
                            const std::string& position) = 0;
    virtual void DisplayBanner(const std::string& placementId) = 0;
    virtual void SetGDPRConsent(bool consent) = 0;

    // The event names.
    static constexpr const char* kEvents[] = {
        "InitSuccess",
        "InitError",
        "RewardedVideoAvailabilityChanged",
        "RewardedVideoClicked",
        "RewardedVideoClosed",
        "RewardedVideoStarted",
        "RewardedVideoEnded",
        "RewardedVideoShowFailed",
        "RewardedVideoRewarded",
        "RewardedVideoShow",
        "InterstitialAvailabilityChanged",
        "InterstitialShow",
        "InterstitialShowFailed",
        "InterstitialClicked",
        "InterstitialClosed",
        "BannerLoadSuccess",
        "BannerClicked",
        "BannerLoadFailed",
    };
};

}  // namespace lumora::engine
