#include "core/ExWWW.h"
#include "core/WWW.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {
namespace {

struct ExWWWTag {};

}  // namespace

void RegisterExWWWClasses() {
    engine::ClassRegistrar<WWW> wwwReg{
        "WWW", [](auto& c) {
            c.Base("Object");
            c.Property("isDone", [](WWW& w) { return w.isDone(); });
            c.Property("progress", [](WWW& w) { return static_cast<double>(w.progress()); });
            c.Property("url", &WWW::url);
            c.Property("error", &WWW::error);
            c.Property("text", &WWW::text);
            c.Property("bytes", &WWW::bytes);
            c.Property("bytesDownloaded", &WWW::bytesDownloaded);
            c.Method("Dispose", &WWW::Dispose);
        }};

    engine::ClassRegistrar<ExWWWTag> reg{
        "ExWWW", [](auto& c) {
            c.Static();
            c.StaticMethod("WWW", [](const std::string& url) {
                return std::make_shared<WWW>(ExWWW::WWW(url));
            });
            // The form as a list of field names and values: {"name1", "value1", "name2", "value2",
            // ...}.
            c.StaticMethod("WWW", [](const std::string& url, const engine::ValueList& fields) {
                engine::WWWForm form;
                for (size_t i = 0; i + 1 < fields.size(); i += 2)
                    form.AddField(fields[i].ToString(), fields[i + 1].ToString());
                return std::make_shared<WWW>(ExWWW::WWW(url, form));
            });
            c.StaticProperty("t1", [] { return ExWWW::t1(); });
            c.StaticProperty("t2", [] { return ExWWW::t2(); });
        }};
}

}  // namespace lumora
