#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Placed in the start scene: starts the ads SDK, listens to its events, and lets the scripts
// show rewarded videos, interstitials and banners. Scripts hear of the reward and the closes
// through AdTimingAds; everything else is a status line on the console.
class AdTimingSdk : public engine::MonoBehaviour {
public:
    struct Handler {
        const char* event;   // the SDK's event
        const char* name;    // the handler
        const char* status;  // status line; the event's text is appended when withArg
        bool withArg;
        const char* luaFunction;  // in AdTimingAds, called with no arguments; may be null
    };

    const char* TypeName() const override { return "AdTimingSdk"; }

    std::string appKeyIos;
    std::string appKeyAndroid;
    std::string bannerPidIos;
    std::string bannerPidAndroid;

    static std::shared_ptr<AdTimingSdk> Instance();
    void Awake() override;
    void Start() override;

    void ShowRewardedVideo();
    bool IsRewardedVideoReady();
    void ShowInterstitial();
    bool IsInterstitialReady();
    void LoadAndShowBanner();
    void setGdprTrue();
    void setGdprFalse();
    void UpdateInfo(const std::string& msg);

    static std::span<const Handler> Handlers();
    void Handle(const Handler& h, const std::string& arg);

    const std::string& appKey() const { return m_appKey; }
    const std::string& bannerPlacementId() const { return m_bannerPlacementId; }

private:
    std::string m_appKey;
    std::string m_bannerPlacementId;
    static std::shared_ptr<AdTimingSdk> s_instance;
};

}  // namespace lumora
