/*
 * Describes Util to the engine's reflection layer, so that scripts can reach its paths, hashing,
 * time, scene and Lua helpers by name. RegisterUtilClasses does this in one builder callback,
 * where each entry pairs a script name with a Util member and a help text. Functions whose C++
 * form already suits scripts are bound by address. The others go through small lambdas that supply
 * the engine, turn a scene object into its transform, or turn an empty optional into nil. The two
 * helpers above the registration do the last two conversions.
 */
#include "core/Util.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora {
namespace {

// Scripts pass a scene object or a transform alike.
engine::Transform* AsTransform(engine::Object* o) {
    // A dynamic_cast of null yields null, so a null argument fails both tests and comes out as
    // null, as does an object that is neither a GameObject nor a Component. The Child, Peer and
    // ClearChild entries hand that null on to Util without a check of their own.
    if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g->transform();
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->transform();
    return nullptr;
}

// Keeps "no result" apart from "an empty result": a present but empty list is still passed on as a
// list value, and only a missing one becomes the default Value.
engine::Value OrNil(const std::optional<engine::ValueList>& r) {
    return r ? engine::Value(*r) : engine::Value();
}

}  // namespace

void RegisterUtilClasses() {
    // The quoted names are the script-facing contract. Renaming a C++ function only needs its
    // address changed here, but changing a string breaks the scripts that use it, and the C++
    // compiler will not notice.
    engine::ClassRegistrar<Util> reg{
        "Util", [](auto& c) {
            // The base is given by its name as a string, so a typing error here is not caught at
            // compile time either.
            c.Base("MonoBehaviour")
                .Doc(
                    "Helpers for paths, files, hashing, time, the scene tree, the device and "
                    "calling Lua");
            c.Constructor().Doc("A Util component, which forwards pause and focus to Lua");
            // Bound as a property, so scripts read it as a value, without a call. Only a getter is
            // given here. The same holds for the other StaticProperty entries, and turning one
            // into a StaticMethod would change how scripts must write it.
            c.StaticProperty("DataPath", &Util::DataPath)
                .Doc("The writable data folder, ending in \"/\"");
            c.StaticMethod("AppContentPath", &Util::AppContentPath)
                .Doc("The packaged read-only content folder, as a file path ending in \"/\"");
            c.StaticMethod("AppContentPathWWW", &Util::AppContentPathWWW)
                .Doc("The packaged content folder as a URL for web requests");
            c.StaticMethod("LocalPathForWWW", &Util::LocalPathForWWW)
                .Doc("A URL of this file in the data folder", {"fileName"});
            c.StaticMethod("FilePath", &Util::FilePath)
                .Doc(
                    "The file in the data folder, else the first match of the pattern below the "
                    "packaged folder, or \"\"",
                    {"fileName", "extName"});
            // The engine comes first in the lambda and is absent from the documented arguments:
            // scripts pass the path alone. Util takes the two the other way round, with the engine
            // as a trailing pointer, which is why the function cannot be bound by address in this
            // form.
            c.StaticMethod("LoadFromFile", [](engine::Engine& e, const std::string& path) {
                 return Util::LoadFromFile(path, &e);
             }).Doc("Opens a scrambled bundle file, or nil", {"path"});
            // Same reordering as for LoadFromFile. The request is returned at once, so a script
            // has to yield it before it uses the bundle.
            c.StaticMethod("LoadFromFileAsync", [](engine::Engine& e, const std::string& path) {
                 return Util::LoadFromFileAsync(path, &e);
             }).Doc("Starts opening a scrambled bundle file; yield the request", {"path"});
            c.StaticMethod("GetFileText", &Util::GetFileText)
                .Doc("The whole file as text, or \"\" when it cannot be read", {"path"});
            // The lambda pins the script signature to a single byte array. byteDecoding below has
            // the same shape, so a script can feed the result of one to the other.
            c.StaticMethod("byteEncoding", [](const engine::Bytes& b) {
                 return Util::byteEncoding(b);
             }).Doc("The bytes scrambled (unchanged when they already are)", {"bytes"});
            c.StaticMethod("byteDecoding", [](const engine::Bytes& b) {
                 return Util::byteDecoding(b);
             }).Doc("Scrambled bytes restored (unchanged when they are not scrambled)", {"bytes"});
            c.StaticMethod("yyye", &Util::yyye).Doc("The scrambler's encoding key");
            c.StaticMethod("yyyd", &Util::yyyd).Doc("The scrambler's decoding key");
            // Takes text, while md5file below takes a path. Passing a path here hashes the
            // characters of the path and not the file's contents.
            c.StaticMethod("md5", [](const std::string& s) {
                 return Util::md5(s);
             }).Doc("The MD5 of a text's UTF-8 bytes, as 32 lower-case hex digits", {"source"});
            c.StaticMethod("md5file", &Util::md5file)
                .Doc(
                    "The MD5 of a file, as 32 lower-case hex digits; raises an error when it "
                    "cannot be read",
                    {"file"});
            c.StaticMethod("FileSize", &Util::FileSize)
                .Doc("The file's length in bytes, 0 when it cannot be read", {"file"});
            c.StaticMethod("GetTime", &Util::GetTime).Doc("Milliseconds since 1970 (UTC)");
            // Bound next to GetTime because the types differ: GetTime returns a 64-bit integer and
            // this one a double holding whole milliseconds.
            c.StaticMethod("GetTimeStamp", &Util::GetTimeStamp)
                .Doc("Milliseconds since 1970 (UTC), as a number");
            c.StaticProperty("DateTimeString", &Util::DateTimeString)
                .Doc("The local time as year_month_day_hour_minute_second");
            c.StaticMethod("DateTimeToInt", &Util::DateTimeToInt)
                .Doc("A 32-bit hash of the current local time");
            c.StaticMethod("Int", &Util::Int)
                .Doc("A value converted to a 32-bit integer", {"value"});
            c.StaticMethod("Long", &Util::Long)
                .Doc("A value converted to a 64-bit integer", {"value"});
            c.StaticMethod("Float", &Util::Float)
                .Doc("A value converted to a number rounded to 2 decimals", {"value"});
            c.StaticMethod("StringToBytes", [](const std::string& s) {
                 return Util::StringToBytes(s);
             }).Doc("A text's UTF-8 bytes", {"str"});
            // The two random entries treat their upper bound differently: RandomInt(0, 3) can give
            // 0, 1 or 2, while RandomFloat(0, 3) may also give 3 itself.
            c.StaticMethod("RandomInt", &Util::RandomInt)
                .Doc("A random integer from min up to but not including max", {"min", "max"});
            c.StaticMethod("RandomFloat", &Util::RandomFloat)
                .Doc("A random number from min to max, both included", {"min", "max"});
            // For example "role_12_345" gives "345", and "345" gives "345" again.
            c.StaticMethod("Uid", &Util::Uid)
                .Doc("The text after its last \"_\" (all of it without one)", {"uid"});
            // The first parameter is the general engine object type, so that a script may pass a
            // game object, a transform or another component. AsTransform reduces them to the one
            // type Util works on.
            c.StaticMethod("Child",
                           [](engine::Object* o, const std::string& path) {
                               return Util::Child(AsTransform(o), path);
                           })
                .Doc("The object at a relative path below an object or transform, or nil",
                     {"obj", "path"});
            // Resolves its path from the parent of the object, so the path names a sibling first,
            // where Child starts one level lower, at the object's own children.
            c.StaticMethod("Peer",
                           [](engine::Object* o, const std::string& path) {
                               return Util::Peer(AsTransform(o), path);
                           })
                .Doc("The object at a relative path below an object's parent, or nil",
                     {"obj", "path"});
            // The object itself stays; only what hangs below its transform goes.
            c.StaticMethod("ClearChild", [](engine::Object* o) {
                 Util::ClearChild(AsTransform(o));
             }).Doc("Destroys every child of an object or transform", {"obj"});
            c.StaticMethod("GetRunPlatform", &Util::GetRunPlatform)
                .Doc("The platform code: 0 web, 1 Windows, 2 Android, 3 iOS, 4 other, 5 editor");
            c.StaticMethod("CurSystemLanguage", &Util::CurSystemLanguage)
                .Doc(
                    "The interface language: 1 Chinese, 2 English (the \"Language\" preference "
                    "first)");
            c.StaticMethod("CheckNetWork", &Util::CheckNetWork)
                .Doc("The network code: 1 none, 2 Wi-Fi or cable, 3 carrier");
            c.StaticProperty("NetAvailable", &Util::NetAvailable)
                .Doc("Whether the network is reachable at all");
            c.StaticProperty("IsWifi", &Util::IsWifi)
                .Doc("Whether the network is reachable through Wi-Fi or cable");
            c.StaticProperty("isApplePlatform", &Util::isApplePlatform)
                .Doc("Whether it runs on macOS or iOS");
            c.StaticMethod("ExitApp", &Util::ExitApp)
                .Doc("Quits the application on Android; nothing elsewhere");
            c.StaticMethod("CheckRuntimeFile", &Util::CheckRuntimeFile)
                .Doc(
                    "A development check in the editor: 0 fine, -1 no packaged content, -2 no "
                    "binding code");
            c.StaticMethod("GetEquipmentCode", &Util::GetEquipmentCode)
                .Doc("The device code, kept for the run after the first call");
            // No argument names are documented because the engine is the lambda's only parameter:
            // scripts call this with no arguments.
            c.StaticMethod("ClearMemory", [](engine::Engine& e) {
                 Util::ClearMemory(e);
             }).Doc("Frees unused assets and runs a full Lua collection");
            // This and the four log entries after it share one form: a single string in and
            // nothing back. A script has to build the complete message itself before the call.
            c.StaticMethod("Log", [](const std::string& s) {
                 Util::Log(s);
             }).Doc("Writes a line to the file log", {"str"});
            c.StaticMethod("LogWarning", [](const std::string& s) {
                 Util::LogWarning(s);
             }).Doc("Writes a warning to the file log", {"str"});
            c.StaticMethod("LogError", [](const std::string& s) {
                 Util::LogError(s);
             }).Doc("Writes an error to the file log", {"str"});
            c.StaticMethod("LogDebug", [](const std::string& s) {
                 Util::LogDebug(s);
             }).Doc("Writes a debug line to the file log (at the log level)", {"str"});
            c.StaticMethod("LogDebugLook", [](const std::string& s) {
                 Util::LogDebugLook(s);
             }).Doc("Writes a look line to the file log (at the log level)", {"str"});
            // Registered twice under one name, told apart by the number of arguments. This form
            // takes the Lua arguments as one list, not spread out, so two values for the Lua
            // function still arrive here as a single third argument.
            c.StaticMethod("CallMethod",
                           [](engine::Engine& e, const std::string& module, const std::string& func,
                              const engine::ValueList& args) {
                               return OrNil(Util::CallMethod(&e, module, func, args));
                           })
                .Doc("Calls module.func in Lua with a list of arguments; its results, or nil",
                     {"module", "func", "args"});
            // The short form for functions without arguments. Both forms pass their result through
            // OrNil, so a script can test for nil in the same way whichever one it used.
            c.StaticMethod("CallMethod", [](engine::Engine& e, const std::string& module,
                                            const std::string& func) {
                 return OrNil(Util::CallMethod(&e, module, func));
             }).Doc("Calls module.func in Lua; its results, or nil", {"module", "func"});
            // The only entry that exposes data: it binds the address of a variable, where the
            // other named entries bind functions or lambdas.
            c.Field("loseFocusTime", &Util::loseFocusTime)
                .Doc("The time stamp when focus was last lost");
        }};
}

}  // namespace lumora
