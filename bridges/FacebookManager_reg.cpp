#include <stdexcept>

#include "bridges/FacebookManager.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {
struct FacebookManagerTag {};

engine::Engine& E() {
    auto* e = engine::Engine::Current();
    if (!e) throw std::runtime_error("FacebookManager: no engine");
    return *e;
}
}  // namespace

void RegisterFacebookManagerClasses() {
    using F = FacebookManager;
    engine::ClassRegistrar<FacebookManagerTag> reg{
        "FacebookManager", [](auto& c) {
            c.Static();
            c.StaticMethod("Init", [] { F::Init(E()); });
            c.StaticMethod("InitCallback", [] { F::InitCallback(E()); });
            c.StaticMethod("OnHideApp", [](bool shown) { F::OnHideApp(E(), shown); });
            c.StaticMethod("FBLogin", [] { F::FBLogin(E()); });
            c.StaticMethod("FBLogOut", [] { F::FBLogOut(E()); });
            c.StaticMethod("FBShareLink", [](const std::string& uri, const std::string& pic,
                                             const std::string& title, const std::string& desc,
                                             const engine::Value&, const engine::Value&) {
                F::FBShareLink(E(), uri, pic, title, desc);
            });
            c.StaticMethod("GetSelfInfo", [] { F::GetSelfInfo(E()); });
            c.StaticMethod("GetFBFriendInGame", [] { F::GetFBFriendInGame(E()); });
            c.StaticMethod("FBInvite", [](const std::string& m) { F::FBInvite(E(), m); });
            c.StaticMethod("InviteInfoToArry", &F::InviteInfoToArry);
            c.StaticMethod("LogPurchasedEvent", [](double m) { F::LogPurchasedEvent(E(), m); });
            c.StaticMethod("LogRateEvent", [](double r) { F::LogRateEvent(E(), r); });
            c.StaticMethod("LogPurchaseEvent",
                           [](const std::string& m) { F::LogPurchaseEvent(E(), m); });
            for (const auto& ev : F::AppEvents())
                c.StaticMethod(ev.name, [log = ev.log] { log(E()); });
        }};
}

}  // namespace lumora
