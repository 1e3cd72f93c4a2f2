#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/sdk/SdkTypes.h"

namespace lumora {

// Placed in the scene: shares a link, or (after a login if needed) a screenshot through the host.
class ShareManager : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "ShareManager"; }

    static std::shared_ptr<ShareManager> _instance;
    // _instance, or a new unattached one.
    static std::shared_ptr<ShareManager> Instance();

    void Awake() override;
    // An absent url starts the screenshot share; an empty one shares the empty link.
    void ShareBtnPress(const std::optional<std::string>& url);
    void AuthCallback(const engine::SdkResult& result);
    // Receivers for the outcome of the host's photo share; callable from scripts too.
    void ShareFaceBookSuccess(const std::string& result);
    void ShareFaceBookError(const std::string& error);
    void ShareFaceBookCancelled(const std::string& result);

    // The file the screenshot share waits for.
    static std::string ScreenshotFile(engine::Engine& e);

private:
    void StartScreenshotShare();
    engine::Routine ScreenshotShare();
};

}  // namespace lumora
