/*
 * Boots the application in one pass of Start, where each early return skips all that follows.
 */
#include "boot/Main.h"

#include "bridges/EffectPoint.h"
#include "core/AppConst.h"
#include "core/ShellContext.h"
#include "diagnostics/DebugLog.h"

namespace lumora {

void Main::Start() {
    AppConst::DebugMode = 0;
    AppConst::LuaByteMode = false;
    AppConst::LuaBundleMode = true;
    // Leaves after the switches are set but before the launch count is touched.
    if (ProjectName.empty()) return;
    AppConst::AppName = ProjectName;
    DebugLog::ShowLog(false);

    auto* shell = ShellContext::Of(engine());
    if (!shell) {
        engine().console().LogError("Main: this engine belongs to no shell; nothing started");
        return;
    }
    shell->CreateFacade().StartUp();

    auto& prefs = engine().prefs();
    const int launches = prefs.GetInt("isFistEnterGame", 0);
    // With nothing stored, the count becomes 1 and the effect point is sent; the next launch
    // stores 2 and returns before the send.
    if (launches != 0) {
        prefs.SetInt("isFistEnterGame", launches + 1);
        return;
    }
    prefs.SetInt("isFistEnterGame", 1);
    EffectPoint::Instance()->SendEffectPoint(engine(), "1", "");
}

}  // namespace lumora
