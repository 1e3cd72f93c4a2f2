/*
 * Holds one implementation of each outside SDK and lets it be swapped at run time. The constructor
 * passes nullptr to each setter, which installs the null SDK, so the accessors can dereference
 * their pointers without a check. UseRecording replaces all five at once.
 */
#include "engine/sdk/SdkServices.h"

#include "engine/sdk/RecordingSdks.h"

namespace lumora::engine {

SdkServices::SdkServices(Console* console) : m_notAvailable(console) {
    SetFirebase(nullptr);
    SetAppsFlyer(nullptr);
    SetFacebook(nullptr);
    SetAds(nullptr);
    SetChannel(nullptr);
}

// As in the other setters, the previous SDK loses this owner here, so a reference taken earlier
// from the accessor stays valid only while someone else still owns that SDK.
void SdkServices::SetFirebase(std::shared_ptr<IFirebaseSdk> s) {
    m_firebase = s ? std::move(s) : std::make_shared<NullFirebaseSdk>(m_notAvailable);
}
void SdkServices::SetAppsFlyer(std::shared_ptr<IAppsFlyerSdk> s) {
    m_appsFlyer = s ? std::move(s) : std::make_shared<NullAppsFlyerSdk>(m_notAvailable);
}
void SdkServices::SetFacebook(std::shared_ptr<IFacebookSdk> s) {
    m_facebook = s ? std::move(s) : std::make_shared<NullFacebookSdk>(m_notAvailable);
}
void SdkServices::SetAds(std::shared_ptr<IAdsSdk> s) {
    m_ads = s ? std::move(s) : std::make_shared<NullAdsSdk>(m_notAvailable);
}
void SdkServices::SetChannel(std::shared_ptr<IChannelSdk> s) {
    m_channel = s ? std::move(s) : std::make_shared<NullChannelSdk>(m_notAvailable);
}

// All five share one recorder, so one call list covers them. The returned struct co-owns them and
// keeps them alive even if a setter later replaces one.
SdkServices::Recording SdkServices::UseRecording(std::shared_ptr<SdkRecorder> recorder) {
    Recording r{recorder,
                std::make_shared<RecordingFirebaseSdk>(recorder),
                std::make_shared<RecordingAppsFlyerSdk>(recorder),
                std::make_shared<RecordingFacebookSdk>(recorder),
                std::make_shared<RecordingAdsSdk>(recorder),
                std::make_shared<RecordingChannelSdk>(recorder)};
    SetFirebase(r.firebase);
    SetAppsFlyer(r.appsFlyer);
    SetFacebook(r.facebook);
    SetAds(r.ads);
    SetChannel(r.channel);
    return r;
}

}  // namespace lumora::engine
