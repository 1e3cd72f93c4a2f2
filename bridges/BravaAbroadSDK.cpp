/*
 * Turns operation names used by scripts into calls on the host activity, driven by one constant
 * table. Invoke is the common path: the row's flag decides whether HostBridge gets one text
 * argument or none. The typed wrappers find their row by name and go through Invoke, while the
 * script registration walks the same table through Operations.
 */
#include "bridges/BravaAbroadSDK.h"

#include "bridges/HostBridge.h"

namespace lumora {

namespace {
// A new row reaches scripts without further code, since the registration loops over this table.
// Names must stay distinct because Find stops at the first match. The array has static storage, so
// pointers and spans into it stay valid for the whole run.
constexpr BravaAbroadSDK::Operation kOperations[] = {
    {"BravaPay", "pay", true},
    {"AutoLogin", "autoLogin", false},
    {"Logout", "logout", false},
    {"GoogleLogin", "googleLogin", false},
    {"FacebookLogin", "facebookLogin", false},
    {"BindFacebook", "bindFacebook", false},
    {"BindGoogle", "bindGoogle", false},
    {"Purchased", "purchased", true},
    {"Added2Cart", "added2Cart", false},
    {"AddedPaymentInfo", "addedPaymentInfo", false},
    {"Rated", "rated", true},
    {"InitiatedCheckout", "initiatedCheckout", false},
    {"AchievedLevel", "achievedLevel", false},
    {"CompletedTutorial", "completedTutorial", false},
    {"CompletedRegistration", "completedRegistration", false},
    {"UnlockedAchievement", "unlockedAchievement", false},
    {"Searched", "searched", false},
    {"ViewedContent", "viewedContent", false},
    {"Contact", "contact", false},
    {"SpentCredits", "spentCredits", false},
    {"AppPurchaseDailySale", "appPurchaseDailySale", false},
    {"LevelThirty", "levelThirty", false},
    {"LoginFifthCollect", "loginFifthCollect", false},
    {"TrackUserLogin", "trackUserLogin", false},
    {"TrackUserLoginError", "trackUserLoginError", false},
    {"TrackSelectServer", "trackSelectServer", false},
    {"TrackCreateRole", "trackCreateRole", false},
    {"TrackRoleLogin", "trackRoleLogin", false},
    {"TrackLevelUp", "trackLevelUp", false},
};
}  // namespace

std::span<const BravaAbroadSDK::Operation> BravaAbroadSDK::Operations() {
    return kOperations;
}

// The match is exact and case-sensitive: "AutoLogin" finds its row, "autoLogin" gives null.
const BravaAbroadSDK::Operation* BravaAbroadSDK::Find(const std::string& name) {
    for (const auto& op : kOperations)
        if (name == op.name) return &op;
    return nullptr;
}

// Text given for a row without the flag is dropped, and the host method is called with no
// arguments.
void BravaAbroadSDK::Invoke(const Operation& op, const std::string& text) {
    if (op.withText)
        HostBridge::Call(op.hostMethod, {text});
    else
        HostBridge::Call(op.hostMethod);
}

// The literal must equal a name in kOperations, since the result of Find is dereferenced directly.
// The same holds for the wrappers below.
void BravaAbroadSDK::BravaPay(const std::string& jsonStr) {
    Invoke(*Find("BravaPay"), jsonStr);
}
void BravaAbroadSDK::AutoLogin() {
    Invoke(*Find("AutoLogin"));
}
void BravaAbroadSDK::GoogleLogin() {
    Invoke(*Find("GoogleLogin"));
}
void BravaAbroadSDK::Purchased(const std::string& money) {
    Invoke(*Find("Purchased"), money);
}

}  // namespace lumora
