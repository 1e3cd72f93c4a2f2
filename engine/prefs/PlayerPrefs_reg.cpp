/*
 * Exposes the engine's preference store to scripts as a static class. Each registered lambda takes
 * the engine first, which the builder supplies from the call and leaves out of the script's
 * parameters, then forwards to that engine's prefs(). No values are held here, so locking, storage
 * and type checks stay in the store.
 */
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {

// Not derived from Object, so the registrar passes a null type_info when it declares the class.
struct PlayerPrefsTag {};

}  // namespace

void RegisterPlayerPrefsClasses() {
    // The constructor runs the lambda at once, so registration is finished when this function
    // returns.
    ClassRegistrar<PlayerPrefsTag> reg{
        "PlayerPrefs", [](auto& c) {
            // Static() clears the last-added member, which is why this Doc lands on the class.
            c.Static().Doc("Small values kept between runs, by key");
            // A separate overload, because the builder requires every argument and would not see
            // the C++ default of 0.
            c.StaticMethod("GetInt", [](Engine& eng, const std::string& k) {
                 return eng.prefs().GetInt(k);
             }).Doc("The whole number stored under the key, or 0", {"key"});
            c.StaticMethod("GetInt", [](Engine& eng, const std::string& k,
                                        int d) { return eng.prefs().GetInt(k, d); })
                .Doc("The whole number stored under the key, or the default",
                     {"key", "defaultValue"});
            c.StaticMethod("SetInt", [](Engine& eng, const std::string& k, int v) {
                 eng.prefs().SetInt(k, v);
             }).Doc("Stores a whole number under the key", {"key", "value"});
            c.StaticMethod("GetFloat", [](Engine& eng, const std::string& k) {
                 return eng.prefs().GetFloat(k);
             }).Doc("The number stored under the key, or 0", {"key"});
            c.StaticMethod("GetFloat", [](Engine& eng, const std::string& k, float d) {
                 return eng.prefs().GetFloat(k, d);
             }).Doc("The number stored under the key, or the default", {"key", "defaultValue"});
            // Replaces the stored type too: after SetInt("a", 1) and SetFloat("a", 0.5),
            // GetInt("a", 3) gives 3.
            c.StaticMethod("SetFloat", [](Engine& eng, const std::string& k, float v) {
                 eng.prefs().SetFloat(k, v);
             }).Doc("Stores a number under the key", {"key", "value"});
            c.StaticMethod("GetString", [](Engine& eng, const std::string& k) {
                 return eng.prefs().GetString(k);
             }).Doc("The text stored under the key, or \"\"", {"key"});
            c.StaticMethod("GetString", [](Engine& eng, const std::string& k,
                                           const std::string& d) {
                 return eng.prefs().GetString(k, d);
             }).Doc("The text stored under the key, or the default", {"key", "defaultValue"});
            c.StaticMethod("SetString", [](Engine& eng, const std::string& k,
                                           const std::string& v) {
                 eng.prefs().SetString(k, v);
             }).Doc("Stores a text under the key", {"key", "value"});
            // Ignores the type, so it can be true for a key where GetInt still returns the
            // default.
            c.StaticMethod("HasKey", [](Engine& eng, const std::string& k) {
                 return eng.prefs().HasKey(k);
             }).Doc("Whether anything is stored under the key", {"key"});
            // A key that is absent is no error; the delete just matches no row.
            c.StaticMethod("DeleteKey", [](Engine& eng, const std::string& k) {
                 eng.prefs().DeleteKey(k);
             }).Doc("Removes the key and its value", {"key"});
            c.StaticMethod("DeleteAll", [](Engine& eng) {
                 eng.prefs().DeleteAll();
             }).Doc("Removes every key");
            // Runs a passive checkpoint, which does not wait for other users of the file; with
            // in-memory preferences it does nothing.
            c.StaticMethod("Save", [](Engine& eng) {
                 eng.prefs().Save();
             }).Doc("Writes every change to disk now (they are durable already)");
        }};
}

}  // namespace lumora::engine
