/*
 * Shares a link or a screenshot to Facebook. ShareBtnPress passes a given link straight to
 * FacebookManager; without one it checks the login, logs in if needed, and lets AuthCallback
 * resume. StartScreenshotShare then runs a coroutine that requests a capture, polls for the file
 * and gives its path to AndroidPaySDK. The outcome arrives separately at the ShareFaceBook
 * receivers, which log it and call the Lua table Share.
 */
#include "bridges/ShareManager.h"

#include <cctype>
#include <filesystem>

#include "bridges/AndroidPaySDK.h"
#include "bridges/BridgeText.h"
#include "bridges/FacebookManager.h"
#include "core/AppConst.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/render/FrameRenderer.h"

namespace lumora {

using engine::Debug;

std::shared_ptr<ShareManager> ShareManager::_instance;

// An instance that is null or no longer alive is replaced by one outside the scene; ShareBtnPress
// on such an object logs an error and stops.
std::shared_ptr<ShareManager> ShareManager::Instance() {
    if (!engine::IsAlive(_instance)) _instance = std::make_shared<ShareManager>();
    return _instance;
}

void ShareManager::Awake() {
    // The last component to awake wins, also over an object made earlier by Instance().
    _instance = std::static_pointer_cast<ShareManager>(shared_from_this());
}

std::string ShareManager::ScreenshotFile(engine::Engine& e) {
    return Util::DataPath(e) + "screenshot.jpg";
}

void ShareManager::ShareBtnPress(const std::optional<std::string>& url) {
    auto* e = enginePtr();
    if (!e) {
        Util::LogError("ShareManager.ShareBtnPress: the share manager is not in a scene");
        return;
    }
    if (url) {
        FacebookManager::FBShareLink(*e, *url, *url, "", "");
        return;
    }
    BridgeText::Guard("ShareManager.ShareBtnPress", [&] {
        auto& fb = e->sdk().facebook();
        if (fb.IsLoggedIn()) {
            StartScreenshotShare();
            return;
        }
        // The login may answer after this component is gone. The weak pointer does not prolong its
        // life, and IsAlive also covers an object that is destroyed but still held in memory.
        auto weak =
            std::weak_ptr<ShareManager>(std::static_pointer_cast<ShareManager>(shared_from_this()));
        fb.LogInWithReadPermissions({"public_profile"}, [weak](const engine::SdkResult& r) {
            if (auto self = weak.lock(); engine::IsAlive(self)) self->AuthCallback(r);
        });
    });
}

void ShareManager::AuthCallback(const engine::SdkResult& result) {
    auto* e = enginePtr();
    // The actual login state is asked first and outranks the result, so a user who is logged in
    // gets the share even if the result carries an error or a cancellation.
    if (e && BridgeText::Guard("ShareManager.AuthCallback", false,
                               [&] { return e->sdk().facebook().IsLoggedIn(); })) {
        StartScreenshotShare();
    } else if (!result.error.empty()) {
        Debug::Log("Error Response:\n" + result.error);
        Util::CallMethod(enginePtr(), "ShareManager", "ShareFaceBookError",
                         {engine::Value(result.error)});
    } else if (result.cancelled) {
        Debug::Log("Cancelled Response:\n" + result.rawResult);
        BridgeText::ForwardNone(enginePtr(), "ShareManager", "ShareFaceBookCancelled");
    } else if (result.rawResult.empty()) {
        Debug::Log("Empty Response\n");
    } else {
        Debug::Log("Success Response:\n" + result.rawResult);
        Util::CallMethod(enginePtr(), "ShareManager", "ShareFaceBookError",
                         {engine::Value(result.rawResult)});
    }
}

void ShareManager::ShareFaceBookSuccess(const std::string&) {
    Debug::Log("分享成功");
    BridgeText::ForwardNone(enginePtr(), "Share", "ShareFaceBookSuccess");
}

void ShareManager::ShareFaceBookError(const std::string& error) {
    if (!BridgeText::Accept("ShareFaceBookError", error)) return;
    Debug::Log("分享失败" + error);
    Util::CallMethod(enginePtr(), "Share", "ShareFaceBookError", {engine::Value(error)});
}

void ShareManager::ShareFaceBookCancelled(const std::string&) {
    Debug::Log("取消分享");
    BridgeText::ForwardNone(enginePtr(), "Share", "ShareFaceBookCancelled");
}

void ShareManager::StartScreenshotShare() {
    // A login answer can come when the component has no game object or is not live; then no
    // coroutine starts.
    if (gameObject() && isLive()) StartCoroutine(ScreenshotShare());
}

engine::Routine ShareManager::ScreenshotShare() {
    const std::string file = ScreenshotFile(engine());
    std::error_code ec;
    // A leftover capture would satisfy the exists check below at once and be shared as the new
    // one. With the error code, a failed delete does not throw.
    std::filesystem::remove(file, ec);
    co_await engine::EndOfFrame{};
    // The capture goes to the application's folder under the persistent data folder, which is
    // where the writable data folder lies; a capture that cannot be made leaves the poll below
    // to run out and report the failure.
    if (engine::FrameRenderer* renderer = engine::FrameRenderer::Ensure(engine())) {
        std::string app = AppConst::AppName;
        // The cast to unsigned char is needed because tolower is undefined for negative values. An
        // AppName of "Abc" gives the folder "abc".
        for (auto& c : app) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        renderer->RequestScreenshot(engine().application().persistentDataPath() + "/" + app +
                                    "/screenshot.jpg");
    }
    co_await engine::WaitForSeconds{1.f};
    // The first check comes one second after the request, then one about every 0.2 s until the 5 s
    // budget is spent: roughly 25 checks and six seconds in all.
    for (float budget = 5.f;;) {
        if (std::filesystem::exists(file, ec)) {
            AndroidPaySDK::SharePhotoToFaceBook(file);
            co_return;
        }
        co_await engine::WaitForSeconds{0.2f};
        budget -= 0.2f;
        if (budget <= 0) break;
    }
    Debug::LogError("----------截图失败-------");
}

}  // namespace lumora
