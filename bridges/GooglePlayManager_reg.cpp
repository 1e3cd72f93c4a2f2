/*
 * Publishes the sign-in component to the scripts, including the two outcome methods.
 */
#include "bridges/GooglePlayManager.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterGooglePlayManagerClasses() {
    using G = GooglePlayManager;
    engine::ClassRegistrar<G> reg{"GooglePlayManager", [](auto& c) {
                                      c.Base("MonoBehaviour");
                                      c.Constructor();
                                      c.StaticProperty("Instance", &G::Instance);
                                      // Registered as a plain field, unlike a read-only one. Init
                                      // reads it when called, so a changed id takes effect only
                                      // with the next Init.
                                      c.Field("webClientId", &G::webClientId);
                                      c.Method("Init", &G::Init);
                                      c.Method("OnSignIn", &G::OnSignIn);
                                      c.Method("OnSignOut", &G::OnSignOut);
                                      // The host reports outcomes to these two by name, so the
                                      // registered names must stay as they are.
                                      c.Method("SignInSuccess", &G::SignInSuccess);
                                      c.Method("SignInFailed", &G::SignInFailed);
                                  }};
}

}  // namespace lumora
