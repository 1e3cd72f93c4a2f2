/*
 * Drives Facebook login, link sharing, profile queries and invitations through the SDK of the
 * engine handed in, and passes outcomes to the scripts or the console. Results come back through
 * callbacks: Init leads to InitCallback, FBLogin to AuthCallback. The SDK itself holds the
 * session, so the login, logout and query methods ask it for the current state instead of keeping
 * a flag here. SDK work runs inside a Guard labelled with the operation's name.
 */
#include "bridges/FacebookManager.h"

#include <nlohmann/json.hpp>

#include "bridges/BridgeText.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"

namespace lumora {

using engine::Debug;
using engine::Engine;
using engine::SdkResult;

void FacebookManager::Init(Engine& e) {
    BridgeText::Guard("FacebookManager.Init", [&] {
        auto& fb = e.sdk().facebook();
        // A repeated call must not initialize the SDK again, so it only activates the app.
        if (fb.IsInitialized()) {
            fb.ActivateApp();
            return;
        }
        Debug::Log(" Initialize the Facebook SDK");
        // Both callbacks keep a reference to the engine, which therefore has to outlive them.
        fb.Init([&e] { InitCallback(e); }, [&e](bool shown) { OnHideApp(e, shown); });
    });
}

void FacebookManager::InitCallback(Engine& e) {
    BridgeText::Guard("FacebookManager.InitCallback", [&] {
        auto& fb = e.sdk().facebook();
        // The callback is given no result, so the SDK's own state tells whether initialization
        // worked.
        if (fb.IsInitialized())
            fb.ActivateApp();
        else
            Debug::Log("Failed to Initialize the Facebook SDK");
    });
}

// Stops scaled game time while the game is hidden: false gives 0, true gives 1. Coming back sets 1
// whatever the scale was before.
void FacebookManager::OnHideApp(Engine& e, bool isGameShown) {
    e.time().setTimeScale(isGameShown ? 1.f : 0.f);
}

void FacebookManager::FBLogin(Engine& e) {
    BridgeText::Guard("FacebookManager.FBLogin", [&] {
        auto& fb = e.sdk().facebook();
        // AuthCallback judges success by IsLoggedIn, so a session left from earlier would make a
        // cancelled or failed login look like a success.
        if (fb.IsLoggedIn()) fb.LogOut();
        fb.LogInWithReadPermissions({"public_profile"},
                                    [&e](const SdkResult& r) { AuthCallback(e, r); });
    });
}

void FacebookManager::FBLogOut(Engine& e) {
    BridgeText::Guard("FacebookManager.FBLogOut", [&] {
        auto& fb = e.sdk().facebook();
        if (fb.IsLoggedIn()) fb.LogOut();
    });
}

void FacebookManager::AuthCallback(Engine& e, const SdkResult& result) {
    BridgeText::Guard("FacebookManager.AuthCallback", [&] {
        auto& fb = e.sdk().facebook();
        // The session state is asked before the result is read, so a live session wins over an
        // error text. The branches below run only without a session.
        if (fb.IsLoggedIn()) {
            // The token goes to the scripts only, never to a log.
            Util::CallMethod(&e, "GlobalListener", "OnSDKLoginSuccess",
                             {engine::Value(fb.AccessToken())});
            return;
        }
        if (!result.error.empty()) {
            Util::CallMethod(&e, "SuspensionTipsUtil", "SuspensionTips",
                             {engine::Value(result.error)});
            Debug::Log("Error Response:\n" + result.error);
            return;
        }
        // The label marks only the log line; the tip shows the raw result without it.
        std::string label;
        if (result.cancelled) {
            label = "Cancelled Response:\n";
        } else if (result.rawResult.empty()) {
            Debug::Log("Empty Response\n");
            return;
        } else {
            label = "Success Response:\n";
        }
        Util::CallMethod(&e, "SuspensionTipsUtil", "SuspensionTips",
                         {engine::Value(result.rawResult)});
        Debug::Log(label + result.rawResult);
    });
}

void FacebookManager::FBShareLink(Engine& e, const std::string& uri, const std::string& picUri,
                                  const std::string& contentTitle, const std::string& contentDesc) {
    BridgeText::Guard("FacebookManager.FBShareLink", [&] {
        // The picture goes last here although it is this method's second text, and since all four
        // are strings the compiler would not notice a swap.
        e.sdk().facebook().ShareLink(
            uri, contentTitle, contentDesc, picUri, [eng = &e](const SdkResult& r) {
                // Cancellation is tested first, so a result that is both cancelled and carries an
                // error reaches the scripts as cancelled.
                if (r.cancelled) {
                    BridgeText::ForwardNone(eng, "Share", "ShareFaceBookCancelled");
                } else if (!r.error.empty()) {
                    Util::CallMethod(eng, "Share", "ShareFaceBookError", {engine::Value(r.error)});
                } else {
                    Debug::Log("ShareLink success!");
                    BridgeText::ForwardNone(eng, "Share", "ShareFaceBookSuccess");
                }
            });
    });
}

void FacebookManager::GetSelfInfo(Engine& e) {
    BridgeText::Guard("FacebookManager.GetSelfInfo", [&] {
        auto& fb = e.sdk().facebook();
        if (!fb.IsLoggedIn()) {
            Debug::Log("FBNotLogin");
            return;
        }
        // The answer goes to the console only; the caller gets nothing back.
        fb.GraphGet("me?fields=id,name,picture",
                    [](const SdkResult& r) { Debug::Log("FBINFO" + r.rawResult); });
    });
}

void FacebookManager::GetFBFriendInGame(Engine& e) {
    BridgeText::Guard("FacebookManager.GetFBFriendInGame", [&] {
        Debug::Log("GetFBFriendInGame");
        auto& fb = e.sdk().facebook();
        if (!fb.IsLoggedIn()) {
            Debug::Log("FBLog:NotLogin");
            return;
        }
        fb.GraphGet("me/friends?fields=id,name,picture",
                    [](const SdkResult& r) { Debug::Log("FBLog:" + r.rawResult); });
    });
}

void FacebookManager::FBInvite(Engine& e, const std::string& message) {
    BridgeText::Guard("FacebookManager.FBInvite", [&] {
        e.sdk().facebook().AppRequest(message, [](const SdkResult& r) {
            Debug::Log("FBLog:" + r.rawResult);
            // The callback may run after the outer Guard has returned, so it needs its own:
            // parsing throws on an empty or malformed result, or one without "to".
            BridgeText::Guard("FacebookManager.InviteInfoToArry",
                              [&] { InviteInfoToArry(r.rawResult); });
        });
    });
}

// Cuts at every comma and keeps empty pieces: "12,34" gives "12" and "34", "12," gives "12" and an
// empty piece, and an empty text gives one empty piece.
std::vector<std::string> FacebookManager::InviteInfoToArry(const std::string& info) {
    auto j = nlohmann::json::parse(info);
    const auto& to = j.at("to");
    std::string text = to.is_string() ? to.get<std::string>() : to.dump();
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        // Without a further comma, npos - start is still a huge count that substr cuts at the end
        // of the text, so the last piece needs no case of its own.
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The loop adds a piece before it can stop, so front() has an element here.
    Debug::Log(pieces.front());
    return pieces;
}

}  // namespace lumora
