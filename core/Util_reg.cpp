#include "core/Util.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora {
namespace {

// Scripts pass a scene object or a transform alike.
engine::Transform* AsTransform(engine::Object* o) {
    if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g->transform();
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->transform();
    return nullptr;
}

engine::Value OrNil(const std::optional<engine::ValueList>& r) {
    return r ? engine::Value(*r) : engine::Value();
}

}  // namespace

void RegisterUtilClasses() {
    engine::ClassRegistrar<Util> reg{
        "Util", [](auto& c) {
            c.Base("MonoBehaviour");
            c.Constructor();
            c.StaticProperty("DataPath", &Util::DataPath);
            c.StaticMethod("AppContentPath", &Util::AppContentPath);
            c.StaticMethod("AppContentPathWWW", &Util::AppContentPathWWW);
            c.StaticMethod("LocalPathForWWW", &Util::LocalPathForWWW);
            c.StaticMethod("FilePath", &Util::FilePath);
            c.StaticMethod("LoadFromFile", &Util::LoadFromFile);
            c.StaticMethod("LoadFromFileAsync", &Util::LoadFromFileAsync);
            c.StaticMethod("GetFileText", &Util::GetFileText);
            c.StaticMethod("byteEncoding",
                           [](const engine::Bytes& b) { return Util::byteEncoding(b); });
            c.StaticMethod("byteDecoding",
                           [](const engine::Bytes& b) { return Util::byteDecoding(b); });
            c.StaticMethod("yyye", &Util::yyye);
            c.StaticMethod("yyyd", &Util::yyyd);
            c.StaticMethod("md5", [](const std::string& s) { return Util::md5(s); });
            c.StaticMethod("md5file", &Util::md5file);
            c.StaticMethod("FileSize", &Util::FileSize);
            c.StaticMethod("GetTime", &Util::GetTime);
            c.StaticMethod("GetTimeStamp", &Util::GetTimeStamp);
            c.StaticProperty("DateTimeString", &Util::DateTimeString);
            c.StaticMethod("DateTimeToInt", &Util::DateTimeToInt);
            c.StaticMethod("Int", &Util::Int);
            c.StaticMethod("Long", &Util::Long);
            c.StaticMethod("Float", &Util::Float);
            c.StaticMethod("StringToBytes",
                           [](const std::string& s) { return Util::StringToBytes(s); });
            c.StaticMethod("RandomInt", &Util::RandomInt);
            c.StaticMethod("RandomFloat", &Util::RandomFloat);
            c.StaticMethod("Uid", &Util::Uid);
            c.StaticMethod("Child", [](engine::Object* o, const std::string& path) {
                return Util::Child(AsTransform(o), path);
            });
            c.StaticMethod("Peer", [](engine::Object* o, const std::string& path) {
                return Util::Peer(AsTransform(o), path);
            });
            c.StaticMethod("ClearChild",
                           [](engine::Object* o) { Util::ClearChild(AsTransform(o)); });
            c.StaticMethod("GetRunPlatform", &Util::GetRunPlatform);
            c.StaticMethod("CurSystemLanguage", &Util::CurSystemLanguage);
            c.StaticMethod("CheckNetWork", &Util::CheckNetWork);
            c.StaticProperty("NetAvailable", &Util::NetAvailable);
            c.StaticProperty("IsWifi", &Util::IsWifi);
            c.StaticProperty("isApplePlatform", &Util::isApplePlatform);
            c.StaticMethod("ExitApp", &Util::ExitApp);
            c.StaticMethod("CheckRuntimeFile", &Util::CheckRuntimeFile);
            c.StaticMethod("GetEquipmentCode", &Util::GetEquipmentCode);
            c.StaticMethod("ClearMemory", &Util::ClearMemory);
            c.StaticMethod("Log", [](const std::string& s) { Util::Log(s); });
            c.StaticMethod("LogWarning", [](const std::string& s) { Util::LogWarning(s); });
            c.StaticMethod("LogError", [](const std::string& s) { Util::LogError(s); });
            c.StaticMethod("LogDebug", [](const std::string& s) { Util::LogDebug(s); });
            c.StaticMethod("LogDebugLook", [](const std::string& s) { Util::LogDebugLook(s); });
            c.StaticMethod("CallMethod", [](const std::string& module, const std::string& func,
                                            const engine::ValueList& args) {
                return OrNil(Util::CallMethod(module, func, args));
            });
            c.StaticMethod("CallMethod", [](const std::string& module, const std::string& func) {
                return OrNil(Util::CallMethod(module, func));
            });
            c.Field("loseFocusTime", &Util::loseFocusTime);
        }};
}

}  // namespace lumora
