#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Value.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class AssetBundle;
class AssetBundleCreateRequest;
class Engine;
class GameObject;
class Transform;
}  // namespace lumora::engine

namespace lumora {

class ILuaCaller;

// md5file's failure: "md5file() fail, error:" + the cause.
class Md5FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shared utility library of the framework and the scripts: platform codes and the content
// paths derived from them (of the engine each call is made for), hashing, time stamps, the device
// code, the interface language, reachability, scene-tree lookups, logging shortcuts and the bridge
// into Lua.
class Util : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "Util"; }

    // --- Paths (folders end with "/") ---
    static std::string DataPath(engine::Engine& e);
    static std::string AppContentPath(engine::Engine& e);
    static std::string AppContentPathWWW(engine::Engine& e);
    static std::string LocalPathForWWW(engine::Engine& e, const std::string& fileName);
    static std::string FilePath(engine::Engine& e, const std::string& fileName,
                                const std::string& extName);
    // A scrambled bundle file; its templates are built in `templatesIn` (none: no templates).
    static std::shared_ptr<engine::AssetBundle> LoadFromFile(const std::string& path,
                                                             engine::Engine* templatesIn = nullptr);
    static std::shared_ptr<engine::AssetBundleCreateRequest> LoadFromFileAsync(
        const std::string& path, engine::Engine* templatesIn = nullptr);
    static std::string GetFileText(const std::string& path);
    // The folder that stands for the fixed developer folder of desktop runs with DebugMode 0:
    // "<persistent data folder>/<lower-cased AppName>/".
    static std::string DeveloperFolder(engine::Engine& e);

    // --- Scrambling (the codec lives in Scrambler) ---
    static std::vector<uint8_t> byteEncoding(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> byteDecoding(std::span<const uint8_t> bytes);
    static std::vector<uint8_t> yyye();
    static std::vector<uint8_t> yyyd();

    // --- Hashing ---
    static std::string md5(std::string_view source);
    // Throws Md5FileError.
    static std::string md5file(const std::string& file);
    static double FileSize(const std::string& file);

    // --- Time ---
    static int64_t GetTime();
    static double GetTimeStamp();
    static std::string DateTimeString();
    static int32_t DateTimeToInt();
    // The local time as ticks of 100 ns since 0001-01-01.
    static int64_t LocalTicks();

    // --- Conversions and random numbers ---
    static int32_t Int(const engine::Value& o);
    static int64_t Long(const engine::Value& o);
    static float Float(const engine::Value& o);
    static std::vector<uint8_t> StringToBytes(std::string_view str);
    static int RandomInt(int min, int max);
    static float RandomFloat(float min, float max);
    static void SeedRandom(uint32_t seed);
    static std::string Uid(const std::string& uid);

    // --- Scene tree ---
    static engine::GameObject* Child(engine::GameObject* obj, const std::string& path);
    static engine::GameObject* Child(engine::Transform* obj, const std::string& path);
    static engine::GameObject* Peer(engine::GameObject* obj, const std::string& path);
    static engine::GameObject* Peer(engine::Transform* obj, const std::string& path);
    static void ClearChild(engine::Transform* transform);
    // Get<T>(obj, path) and Add<T>(obj) are in core/UtilScene.h.

    // --- Platform and environment ---
    static int GetRunPlatform(engine::Engine& e);
    static int CurSystemLanguage(engine::Engine& e);
    static int CheckNetWork(engine::Engine& e);
    static bool NetAvailable(engine::Engine& e);
    static bool IsWifi(engine::Engine& e);
    static bool isApplePlatform(engine::Engine& e);
    static void ExitApp(engine::Engine& e);
    static int CheckRuntimeFile(engine::Engine& e);
    static std::string GetEquipmentCode(engine::Engine& e);
    static std::optional<std::string> equipCode;

    static void ClearMemory(engine::Engine& e);

    // --- Logging shortcuts (the file log) ---
    static void Log(std::string_view str);
    static void LogWarning(std::string_view str);
    static void LogError(std::string_view str);
    static void LogDebug(std::string_view str);
    static void LogDebugLook(std::string_view str);

    // --- Calling Lua ---
    // Through the Lua manager of the engine's shell: nothing when it is not registered or the
    // function does not exist.
    static std::optional<engine::ValueList> CallMethod(engine::Engine* e, const std::string& module,
                                                       const std::string& func,
                                                       const engine::ValueList& args = {});
    // The Lua manager registered in the engine's shell, or null.
    static ILuaCaller* LuaCaller(engine::Engine* e);

    // --- Pause and focus forwarding, for a host that holds a Util (as a component, the
    // engine's own pause and focus broadcast reaches it) ---
    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool focus) override;
    double loseFocusTime = 0;

    // Cached state back to the start (tests).
    static void Reset();
};

}  // namespace lumora
