#pragma once

#include "engine/log/Console.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"

namespace lumora {

// The platform services the shell's static records (Util, DebugLog, Main) read: the
// application's platform and folders, the preference store and the device facts. They are the
// live engine's (Engine::Current()); with no engine, those of a profile installed here (tests
// and tools without a frame loop), by default a Linux profile with in-memory preferences.
class Env {
public:
    // Replaces the engine-less profile; preferences reopen in its persistent data folder.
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
