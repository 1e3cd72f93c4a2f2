#pragma once

#include "engine/log/Console.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"

namespace lumora {

// The platform services the shell's static records (Util, DebugLog, Main) read: the
// application's platform and folders, the preference store and the device facts, all from one
// PlatformProfile. The player installs the profile built from its command line, tests install
// their own; until then a default Linux profile with in-memory preferences stands.
class Env {
public:
    // Replaces the profile; preferences reopen in its persistent data folder.
    static void Install(engine::PlatformProfile profile);
    // Back to the default profile (tests).
    static void Reset();

    static engine::PlatformProfile& profile();
    static engine::Application& application();
    static engine::PlayerPrefs& prefs();
    static engine::SystemInfo& systemInfo();
    static engine::Console& console() { return engine::Debug::console(); }
};

}  // namespace lumora
