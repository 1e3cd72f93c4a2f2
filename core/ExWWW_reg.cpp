/*
 * Describes the web request class and its factory to the reflection layer, from which scripts
 * reach them. A script calls one of the two overloads of the static WWW method, gets a shared WWW
 * object wrapping the engine's request, then polls its properties. Nothing is registered until
 * RegisterExWWWClasses runs, which RegisterCoreLayer does once.
 */
#include "core/ExWWW.h"
#include "core/WWW.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {

// An empty type to give the registrar a template argument; the entries of "ExWWW" are all static
// and need no instance.
struct ExWWWTag {};

}  // namespace

void RegisterExWWWClasses() {
    engine::ClassRegistrar<WWW> wwwReg{
        "WWW", [](auto& c) {
            c.Base("Object").Doc(
                "A web request: yield it in a routine until isDone, then read text or bytes");
            c.Property("isDone", [](WWW& w) {
                 return w.isDone();
             }).Doc("Whether the request has finished");
            c.Property("progress", [](WWW& w) {
                 return static_cast<double>(w.progress());
             }).Doc("How far the download is, 0 to 1");
            c.Property("url", &WWW::url).Doc("The address requested");
            c.Property("error", &WWW::error).Doc("Why it failed, or empty");
            c.Property("text", &WWW::text).Doc("The response as text");
            c.Property("bytes", &WWW::bytes).Doc("The response as bytes");
            c.Property("bytesDownloaded", &WWW::bytesDownloaded).Doc("How many bytes have arrived");
            c.Method("Dispose", &WWW::Dispose).Doc("Cancels the request and frees it");
        }};

    engine::ClassRegistrar<ExWWWTag> reg{
        "ExWWW", [](auto& c) {
            c.Static().Doc("Starts web requests for scripts");
            c.StaticMethod("WWW", [](engine::Engine& e, const std::string& url) {
                 // No priority is passed, so a script's request runs at the default,
                 // ThreadPriority::Normal; the form overload does the same.
                 return std::make_shared<WWW>(ExWWW::WWW(e, url));
             }).Doc("Starts a GET request of the URL", {"url"});
            // The form as a list of field names and values: {"name1", "value1", "name2", "value2",
            // ...}.
            c.StaticMethod(
                 "WWW",
                 [](engine::Engine& e, const std::string& url, const engine::ValueList& fields) {
                     engine::WWWForm form;
                     // Testing i + 1 drops an unpaired last entry: with {"a", "1", "b"}, i = 0
                     // adds a=1, then at i = 2 the test 3 < 3 ends the loop and "b" is ignored. An
                     // empty list posts an empty form.
                     for (size_t i = 0; i + 1 < fields.size(); i += 2)
                         form.AddField(fields[i].ToString(), fields[i + 1].ToString());
                     return std::make_shared<WWW>(ExWWW::WWW(e, url, form));
                 })
                .Doc(
                    "Starts a POST of form fields given as {\"name1\", \"value1\", \"name2\", "
                    "\"value2\", ...}",
                    {"url", "fields"});
            // Wrapped in a lambda so that the tick count is taken when the suffix is first read,
            // not at registration.
            c.StaticProperty("t1", [] {
                 return ExWWW::t1();
             }).Doc("\"&t=\" and a tick count, to append against caches");
            c.StaticProperty("t2", [] {
                 return ExWWW::t2();
             }).Doc("\"?t=\" and a tick count, to append against caches");
        }};
}

}  // namespace lumora
