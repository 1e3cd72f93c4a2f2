#pragma once

#include <memory>
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace lumora {

// Placed in the scene: Google sign-in through the host activity; the host reports the outcome
// to SignInSuccess / SignInFailed on this object.
class GooglePlayManager : public engine::MonoBehaviour {
public:
    // The OAuth web client id: a deployment setting (LUMORA_GOOGLE_WEB_CLIENT_ID), this default.
    static constexpr const char* kDefaultWebClientId =
        "000000000000-lumora.apps.googleusercontent.com";
    static constexpr const char* kWebClientIdVariable = "LUMORA_GOOGLE_WEB_CLIENT_ID";

    GooglePlayManager();
    const char* TypeName() const override { return "GooglePlayManager"; }

    std::string webClientId;

    static std::shared_ptr<GooglePlayManager> Instance();
    void Awake() override;

    void Init();
    void OnSignIn();
    void OnSignOut();
    void SignInSuccess(const std::string& result);
    void SignInFailed(const std::string& error);

private:
    static std::shared_ptr<GooglePlayManager> s_instance;
};

}  // namespace lumora
