#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

PlayerPrefs& Prefs() {
    Engine* e = Engine::Current();
    if (!e) throw ReflectError("no engine is running");
    return e->prefs();
}

struct PlayerPrefsTag {};

}  // namespace

void RegisterPlayerPrefsClasses() {
    ClassRegistrar<PlayerPrefsTag> reg{
        "PlayerPrefs", [](auto& c) {
            c.Static();
            c.StaticMethod("GetInt", [](const std::string& k) { return Prefs().GetInt(k); });
            c.StaticMethod("GetInt",
                           [](const std::string& k, int d) { return Prefs().GetInt(k, d); });
            c.StaticMethod("SetInt", [](const std::string& k, int v) { Prefs().SetInt(k, v); });
            c.StaticMethod("GetFloat", [](const std::string& k) { return Prefs().GetFloat(k); });
            c.StaticMethod("GetFloat",
                           [](const std::string& k, float d) { return Prefs().GetFloat(k, d); });
            c.StaticMethod("SetFloat",
                           [](const std::string& k, float v) { Prefs().SetFloat(k, v); });
            c.StaticMethod("GetString", [](const std::string& k) { return Prefs().GetString(k); });
            c.StaticMethod("GetString", [](const std::string& k, const std::string& d) {
                return Prefs().GetString(k, d);
            });
            c.StaticMethod("SetString", [](const std::string& k, const std::string& v) {
                Prefs().SetString(k, v);
            });
            c.StaticMethod("HasKey", [](const std::string& k) { return Prefs().HasKey(k); });
            c.StaticMethod("DeleteKey", [](const std::string& k) { Prefs().DeleteKey(k); });
            c.StaticMethod("DeleteAll", [] { Prefs().DeleteAll(); });
            c.StaticMethod("Save", [] { Prefs().Save(); });
        }};
}

}  // namespace lumora::engine
