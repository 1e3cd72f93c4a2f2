/*
 * Passes Google sign-in requests to AndroidPaySDK and forwards the outcomes to the scripts'
 * GlobalListener. Init hands over the client id, so it belongs before OnSignIn.
 */
#include "bridges/GooglePlayManager.h"

#include <cstdlib>

#include "bridges/AndroidPaySDK.h"
#include "bridges/BridgeText.h"

namespace lumora {

std::shared_ptr<GooglePlayManager> GooglePlayManager::s_instance;

GooglePlayManager::GooglePlayManager() {
    const char* v = std::getenv(kWebClientIdVariable);
    // A variable that is set but empty counts as unset, so both cases use the default.
    webClientId = v && *v ? v : kDefaultWebClientId;
}

std::shared_ptr<GooglePlayManager> GooglePlayManager::Instance() {
    // Creates an object when no live one exists; Awake later replaces it with the scene's
    // component.
    if (!engine::IsAlive(s_instance)) s_instance = std::make_shared<GooglePlayManager>();
    return s_instance;
}

void GooglePlayManager::Awake() {
    s_instance = std::static_pointer_cast<GooglePlayManager>(shared_from_this());
}

void GooglePlayManager::Init() {
    AndroidPaySDK::InitGoogleSignIn(webClientId);
}
void GooglePlayManager::OnSignIn() {
    AndroidPaySDK::GoogleSignIn();
}
void GooglePlayManager::OnSignOut() {
    AndroidPaySDK::GoogleSignOut();
}

void GooglePlayManager::SignInSuccess(const std::string& result) {
    BridgeText::Forward(enginePtr(), "SignInSuccess", "GlobalListener", "OnGoogleLoginSuccess",
                        result);
}

void GooglePlayManager::SignInFailed(const std::string& error) {
    // Failure goes to the general OnLoginFailed, whereas success has a Google-specific handler.
    BridgeText::Forward(enginePtr(), "SignInFailed", "GlobalListener", "OnLoginFailed", error);
}

}  // namespace lumora
