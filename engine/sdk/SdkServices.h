#pragma once

#include <memory>

#include "engine/sdk/AdsSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/ChannelSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/NullSdks.h"

namespace lumora::engine {

class Console;
class SdkRecorder;

// The outside SDKs an engine talks to: the null ones unless a test or the host simulator puts
// others in place.
class SdkServices {
public:
    explicit SdkServices(Console* console);

    IFirebaseSdk& firebase() { return *m_firebase; }
    IAppsFlyerSdk& appsFlyer() { return *m_appsFlyer; }
    IFacebookSdk& facebook() { return *m_facebook; }
    IAdsSdk& ads() { return *m_ads; }
    IChannelSdk& channel() { return *m_channel; }

    // nullptr puts the null SDK back.
    void SetFirebase(std::shared_ptr<IFirebaseSdk> s);
    void SetAppsFlyer(std::shared_ptr<IAppsFlyerSdk> s);
    void SetFacebook(std::shared_ptr<IFacebookSdk> s);
    void SetAds(std::shared_ptr<IAdsSdk> s);
    void SetChannel(std::shared_ptr<IChannelSdk> s);

    // Every SDK a recording one over `recorder`; returns the recording SDKs.
    struct Recording;
    Recording UseRecording(std::shared_ptr<SdkRecorder> recorder);

private:
    NotAvailable m_notAvailable;
    std::shared_ptr<IFirebaseSdk> m_firebase;
    std::shared_ptr<IAppsFlyerSdk> m_appsFlyer;
    std::shared_ptr<IFacebookSdk> m_facebook;
    std::shared_ptr<IAdsSdk> m_ads;
    std::shared_ptr<IChannelSdk> m_channel;
};

}  // namespace lumora::engine
