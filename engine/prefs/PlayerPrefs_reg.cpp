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
            c.Static().Doc("Small values kept between runs, by key");
            c.StaticMethod("GetInt", [](const std::string& k) {
                 return Prefs().GetInt(k);
             }).Doc("The whole number stored under the key, or 0", {"key"});
            c.StaticMethod("GetInt",
                           [](const std::string& k, int d) { return Prefs().GetInt(k, d); })
                .Doc("The whole number stored under the key, or the default",
                     {"key", "defaultValue"});
            c.StaticMethod("SetInt", [](const std::string& k, int v) {
                 Prefs().SetInt(k, v);
             }).Doc("Stores a whole number under the key", {"key", "value"});
            c.StaticMethod("GetFloat", [](const std::string& k) {
                 return Prefs().GetFloat(k);
             }).Doc("The number stored under the key, or 0", {"key"});
            c.StaticMethod("GetFloat", [](const std::string& k, float d) {
                 return Prefs().GetFloat(k, d);
             }).Doc("The number stored under the key, or the default", {"key", "defaultValue"});
            c.StaticMethod("SetFloat", [](const std::string& k, float v) {
                 Prefs().SetFloat(k, v);
             }).Doc("Stores a number under the key", {"key", "value"});
            c.StaticMethod("GetString", [](const std::string& k) {
                 return Prefs().GetString(k);
             }).Doc("The text stored under the key, or \"\"", {"key"});
            c.StaticMethod("GetString", [](const std::string& k, const std::string& d) {
                 return Prefs().GetString(k, d);
             }).Doc("The text stored under the key, or the default", {"key", "defaultValue"});
            c.StaticMethod("SetString", [](const std::string& k, const std::string& v) {
                 Prefs().SetString(k, v);
             }).Doc("Stores a text under the key", {"key", "value"});
            c.StaticMethod("HasKey", [](const std::string& k) {
                 return Prefs().HasKey(k);
             }).Doc("Whether anything is stored under the key", {"key"});
            c.StaticMethod("DeleteKey", [](const std::string& k) {
                 Prefs().DeleteKey(k);
             }).Doc("Removes the key and its value", {"key"});
            c.StaticMethod("DeleteAll", [] { Prefs().DeleteAll(); }).Doc("Removes every key");
            c.StaticMethod("Save", [] {
                 Prefs().Save();
             }).Doc("Writes every change to disk now (they are durable already)");
        }};
}

}  // namespace lumora::engine
