/*
 * Answers questions about the running platform, its language and network, settles the device code,
 * and connects the engine to logging and Lua. GetRunPlatform reduces the engine's platform to a
 * small code that the other functions branch on. Calls into Lua go from CallMethod through
 * LuaCaller to the manager registered for the engine, and the pause and focus handlers use that
 * same path on mobile platforms. The device code is cached in the static equipCode, shared by all
 * engines in the process until Reset.
 */
#include <malloc.h>

#include <filesystem>

#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/ILuaCaller.h"
#include "core/ManagerName.h"
#include "core/Util.h"
#include "diagnostics/DebugLog.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/platform/FileReader.h"

namespace lumora {
namespace fs = std::filesystem;
using engine::RuntimePlatform;

std::optional<std::string> Util::equipCode;

// The codes are 0 for WebGL, 1 for Windows players, 2 for Android, 3 for iOS, 5 for the two
// editors listed and 4 for everything else, the macOS player included. Callers compare against the
// bare numbers, so renumbering means changing them too.
int Util::GetRunPlatform(engine::Engine& e) {
    switch (e.application().platform()) {
        case RuntimePlatform::WebGLPlayer:
            return 0;
        case RuntimePlatform::WindowsPlayer:
        case RuntimePlatform::WSAPlayerX86:
        case RuntimePlatform::WSAPlayerX64:
            return 1;
        case RuntimePlatform::Android:
            return 2;
        case RuntimePlatform::IPhonePlayer:
            return 3;
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::WindowsEditor:
            return 5;
        default:
            return 4;
    }
}

int Util::CurSystemLanguage(engine::Engine& e) {
    // A saved choice of "En" or "Tc" beats the system language; any other value, or none, falls
    // through to it.
    const std::string chosen = e.prefs().GetString("Language");
    if (chosen == "En") return 2;
    if (chosen == "Tc") return 1;
    switch (e.application().systemLanguage()) {
        case engine::SystemLanguage::Chinese:
        case engine::SystemLanguage::ChineseSimplified:
        case engine::SystemLanguage::ChineseTraditional:
            return 1;
        default:
            return 2;
    }
}

int Util::CheckNetWork(engine::Engine& e) {
    switch (e.application().internetReachability()) {
        case engine::NetworkReachability::NotReachable:
            return 1;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return 2;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return 3;
    }
    // Reached only by a value outside the three listed, which then counts as not reachable.
    return 1;
}

bool Util::NetAvailable(engine::Engine& e) {
    return e.application().internetReachability() != engine::NetworkReachability::NotReachable;
}

bool Util::IsWifi(engine::Engine& e) {
    return e.application().internetReachability() ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool Util::isApplePlatform(engine::Engine& e) {
    auto p = e.application().platform();
    // The macOS editor does not count here, only the player and iOS.
    return p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::IPhonePlayer;
}

void Util::ExitApp(engine::Engine& e) {
    // Does nothing on platforms other than Android.
    if (GetRunPlatform(e) == 2) e.application().Quit();
}

// Checks editor runs only: -1 means the streaming assets folder is absent, empty or lacks
// files.txt, -2 means the generated script folder is absent or empty, and 0 means neither problem
// was found or the platform is no editor.
int Util::CheckRuntimeFile(engine::Engine& e) {
    if (GetRunPlatform(e) != 5) return 0;
    std::error_code ec;
    const fs::path assets = e.application().dataPath() + "/StreamingAssets/";
    if (!fs::is_directory(assets, ec) || fs::is_empty(assets, ec) ||
        !fs::exists(assets / "files.txt", ec))
        return -1;
    // The binding's generated script-API folder.
    const fs::path generated = AppConst::FrameworkRoot(e) + "/Generate/";
    if (!fs::is_directory(generated, ec) || fs::is_empty(generated, ec)) return -2;
    return 0;
}

std::string Util::GetEquipmentCode(engine::Engine& e) {
    // Once settled, the code stays the same for the process, and later changes to the file or the
    // preferences go unnoticed until Reset.
    if (equipCode) return *equipCode;
    auto& prefs = e.prefs();
    const int platform = GetRunPlatform(e);
    // Editors, and Windows players with DebugMode above 0, take their identity from a file beside
    // the data, so a tester can act as another device by editing it.
    if (platform == 5 || (platform == 1 && AppConst::DebugMode > 0)) {
        const std::string file = e.application().dataPath() + "/imei.txt";
        std::string code, error;
        switch (engine::FileReader::Read(file, code, error)) {
            case engine::FileReader::Status::Missing:
                // Without the file each fresh lookup starts a new device: all preferences are
                // wiped and the current ticks become the code. The wipe has to come before
                // SetString, or it would delete the new code as well.
                prefs.DeleteAll();
                code = std::to_string(LocalTicks());
                prefs.SetString("EquipmentCode", code);
                equipCode = code;
                return code;
            case engine::FileReader::Status::Ok:
                // A code differing from the stored one means another device, so the old one's
                // preferences are dropped; an unchanged code keeps them.
                if (code != prefs.GetString("EquipmentCode")) prefs.DeleteAll();
                prefs.SetString("EquipmentCode", code);
                equipCode = code;
                return code;
            case engine::FileReader::Status::Unreadable:
                // Falls through to the stored code.
                engine::Debug::console().LogError("GetEquipmentCode: " + error);
                break;
        }
    }
    std::string code = prefs.GetString("EquipmentCode");
    if (code.empty()) {
        // A value stored under "UUID" is preferred to the system identifier. Whichever is used is
        // saved, so a non-empty code is found directly on the next run.
        code = prefs.HasKey("UUID") ? prefs.GetString("UUID")
                                    : e.systemInfo().deviceUniqueIdentifier();
        prefs.SetString("EquipmentCode", code);
    }
    equipCode = code;
    return code;
}

ILuaCaller* Util::LuaCaller(engine::Engine* e) {
    auto m = Facade::FindManager(e, ManagerName::Lua);
    // A manager registered under the Lua name that does not implement ILuaCaller also gives null.
    return m ? dynamic_cast<ILuaCaller*>(m.get()) : nullptr;
}

void Util::ClearMemory(engine::Engine& e) {
    // No managed heap here: unreferenced assets go first, then freed pages back to the system.
    e.resources().UnloadUnusedAssets();
    if (auto* lua = LuaCaller(&e)) lua->LuaGC();
    // Comes last so that memory freed by both the asset unload and the Lua collection can be
    // returned.
    malloc_trim(0);
}

void Util::Log(std::string_view str) {
    DebugLog::Log(str);
}
void Util::LogWarning(std::string_view str) {
    DebugLog::LogWarning(str);
}
void Util::LogError(std::string_view str) {
    DebugLog::LogError(str);
}
void Util::LogDebug(std::string_view str) {
    DebugLog::Log(str);
}
void Util::LogDebugLook(std::string_view str) {
    DebugLog::Log(str);
}

std::optional<engine::ValueList> Util::CallMethod(engine::Engine* e, const std::string& module,
                                                  const std::string& func,
                                                  const engine::ValueList& args) {
    auto* lua = LuaCaller(e);
    if (!lua) return std::nullopt;
    // The function is addressed by its dotted name, for example
    // "GlobalListener.OnApplicationPause".
    return lua->CallFunction(module + "." + func, args);
}

void Util::OnApplicationPause(bool pause) {
    engine::Engine* e = enginePtr();
    if (!e) return;
    const int platform = GetRunPlatform(*e);
    if (platform != 2 && platform != 3) return;
    CallMethod(e, "GlobalListener", "OnApplicationPause", {engine::Value(pause)});
}

void Util::OnApplicationFocus(bool focus) {
    engine::Engine* e = enginePtr();
    if (!e) return;
    const int platform = GetRunPlatform(*e);
    if (platform != 2 && platform != 3) return;
    if (!focus) {
        // Losing focus only records the time; Lua hears nothing until focus returns.
        loseFocusTime = GetTimeStamp();
        return;
    }
    // Zero means focus was never lost, so the first gain after start sends nothing. Otherwise Lua
    // receives the time away: lost at 100 and regained at 130 gives 30.
    if (loseFocusTime > 0)
        CallMethod(e, "GlobalListener", "OnApplicationFocus",
                   {engine::Value(GetTimeStamp() - loseFocusTime)});
}

void Util::Reset() {
    equipCode.reset();
}

}  // namespace lumora
