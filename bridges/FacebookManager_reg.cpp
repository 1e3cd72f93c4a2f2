/*
 * Publishes the Facebook functions to the scripts as one static class. The lambdas receive the
 * engine as their first parameter and hand it on, so scripts pass only the remaining arguments.
 * Argument-free app events come from the AppEvents table, while events that take a value are
 * written out one by one.
 */
#include "bridges/FacebookManager.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {
// An empty type that stands for the class in the registrar; FacebookManager has only static
// functions, so no instance is needed.
struct FacebookManagerTag {};
}  // namespace

void RegisterFacebookManagerClasses() {
    using F = FacebookManager;
    engine::ClassRegistrar<FacebookManagerTag> reg{
        "FacebookManager", [](auto& c) {
            c.Static();
            c.StaticMethod("Init", [](engine::Engine& eng) { F::Init(eng); });
            c.StaticMethod("InitCallback", [](engine::Engine& eng) { F::InitCallback(eng); });
            c.StaticMethod("OnHideApp",
                           [](engine::Engine& eng, bool shown) { F::OnHideApp(eng, shown); });
            c.StaticMethod("FBLogin", [](engine::Engine& eng) { F::FBLogin(eng); });
            c.StaticMethod("FBLogOut", [](engine::Engine& eng) { F::FBLogOut(eng); });
            // Takes two more values than the C++ function, so a script call has seven... six
            // arguments in all, of which the last two are dropped.
            c.StaticMethod(
                "FBShareLink",
                [](engine::Engine& eng, const std::string& uri, const std::string& pic,
                   const std::string& title, const std::string& desc, const engine::Value&,
                   const engine::Value&) { F::FBShareLink(eng, uri, pic, title, desc); });
            c.StaticMethod("GetSelfInfo", [](engine::Engine& eng) { F::GetSelfInfo(eng); });
            c.StaticMethod("GetFBFriendInGame",
                           [](engine::Engine& eng) { F::GetFBFriendInGame(eng); });
            c.StaticMethod("FBInvite",
                           [](engine::Engine& eng, const std::string& m) { F::FBInvite(eng, m); });
            // Needs no engine, so the function is registered directly without a lambda.
            c.StaticMethod("InviteInfoToArry", &F::InviteInfoToArry);
            c.StaticMethod("LogPurchasedEvent",
                           [](engine::Engine& eng, double m) { F::LogPurchasedEvent(eng, m); });
            c.StaticMethod("LogRateEvent",
                           [](engine::Engine& eng, double r) { F::LogRateEvent(eng, r); });
            // Takes the amount as text, unlike LogPurchasedEvent above, which takes a number; the
            // two names differ by one letter.
            c.StaticMethod("LogPurchaseEvent", [](engine::Engine& eng, const std::string& m) {
                F::LogPurchaseEvent(eng, m);
            });
            // Copies the function pointer out of the row, so the registered method does not depend
            // on the loop variable.
            for (const auto& ev : F::AppEvents())
                c.StaticMethod(ev.name, [log = ev.log](engine::Engine& eng) { log(eng); });
        }};
}

}  // namespace lumora
