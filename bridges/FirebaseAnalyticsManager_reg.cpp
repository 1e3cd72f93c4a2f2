/*
 * Publishes the analytics component to the scripts as a MonoBehaviour with an Instance property.
 * Methods that take arguments or do special work are bound by name, and the argument-free events
 * are generated from the FanOuts table, so both sides share one list of names.
 */
#include <stdexcept>

#include "bridges/FirebaseAnalyticsManager.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterFirebaseAnalyticsManagerClasses() {
    using M = FirebaseAnalyticsManager;
    engine::ClassRegistrar<M> reg{
        "FirebaseAnalyticsManager", [](auto& c) {
            c.Base("MonoBehaviour");
            c.Constructor();
            // The getter passes the asking engine on, which Instance needs to point an unattached
            // object at it.
            c.StaticProperty("Instance", [](engine::Engine& e) { return M::Instance(e); });
            // Scripts may read the two status fields but not set them.
            c.ReadOnlyField("firebaseInitialized", &M::firebaseInitialized);
            c.ReadOnlyField("dependencyStatus", &M::dependencyStatus);
            c.Method("SetUserProperty", &M::SetUserProperty);
            c.Method("SetUserId", &M::SetUserId);
            c.Method("AnalyticsLogin", &M::AnalyticsLogin);
            c.Method("AnalyticsScore", &M::AnalyticsScore);
            c.Method("AnalyticsGroupJoin", &M::AnalyticsGroupJoin);
            c.Method("AnalyticsLevelUp", &M::AnalyticsLevelUp);
            c.Method("ResetAnalyticsData", &M::ResetAnalyticsData);
            c.Method("DisplayAnalyticsInstanceId", &M::DisplayAnalyticsInstanceId);
            c.Method("CustomEvent", &M::CustomEvent);
            c.Method("Purchased", &M::Purchased);
            c.Method("Rated", &M::Rated);
            c.Method("onSendAppsFlyerPurchaseEvent", &M::onSendAppsFlyerPurchaseEvent);
            // The pointer goes to a row of a constant table with static lifetime, so it stays
            // valid after the loop and the registration end.
            for (const auto& f : M::FanOuts())
                c.Method(f.operation, [p = &f](M& self) { self.Fan(*p); });
        }};
}

}  // namespace lumora
