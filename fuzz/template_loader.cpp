// Any bytes as a template: parse, build the tree, set fields, references, nested templates
// (the input itself is the template "Self", so self-nesting is exercised) and assets; and as a
// scene, its roots and its settings block.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/SceneSettings.h"

using namespace lumora::engine;

namespace {

// Holds a field of several kinds (number, text, flag, list and two object references), so a
// template's field values are converted to different C++ types.
class FuzzProbe : public MonoBehaviour {
public:
    const char* TypeName() const override { return "FuzzProbe"; }
    int count = 0;
    double speed = 0;
    std::string label;
    bool flag = false;
    ValueList items;
    // Plain pointers, as in-tree references should be: shared ones would make cycles.
    GameObject* target = nullptr;
    FuzzProbe* peer = nullptr;
};

// Constructed during static initialisation, so the type is registered before the first input runs.
// The quoted names are what a template writes: the Leaf template's "count": 1 is meant for
// FuzzProbe::count.
ClassRegistrar<FuzzProbe> g_probe{"FuzzProbe", [](auto& c) {
                                      c.Base("MonoBehaviour");
                                      c.template Constructor<>();
                                      c.Field("count", &FuzzProbe::count);
                                      c.Field("speed", &FuzzProbe::speed);
                                      c.Field("label", &FuzzProbe::label);
                                      c.Field("flag", &FuzzProbe::flag);
                                      c.Field("items", &FuzzProbe::items);
                                      c.Field("target", &FuzzProbe::target);
                                      c.Field("peer", &FuzzProbe::peer);
                                  }};

class SelfSource : public TemplateSource {
public:
    std::string self;
    // An input that nests "Self" gets its own text back, so ending that recursion is up to the
    // loader. "Leaf" is a small fixed template, which gives a nested reference something
    // well-formed to find. Any other name returns false with json and file untouched.
    bool ReadTemplate(const std::string& name, std::string& json, std::string& file) override {
        if (name == "Self") {
            json = self;
            file = "Self.prefab.json";
            return true;
        }
        if (name == "Leaf") {
            json =
                R"({"name": "Leaf", "components": [{"type": "FuzzProbe", "fields": {"count": 1}}]})";
            file = "Leaf.prefab.json";
            return true;
        }
        return false;
    }
    // No asset is ever found, so asset references only exercise the loader's handling of a null
    // result.
    std::shared_ptr<Object> FindAsset(const std::string&, const std::string&) override {
        return nullptr;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first call and kept for the whole process, so engine state carries over from
    // one input to the next.
    static Engine* engine = [] {
        Debug::console().SetPrintEnabled(false);
        return new Engine();
    }();
    SelfSource source;
    // The length is passed because the input may contain zero bytes and has no terminator.
    source.self.assign(reinterpret_cast<const char*>(data), size);
    std::string error;
    // The results go unchecked, since a refusal is a normal outcome, and the same bytes go on to
    // the scene readers either way. Source is declared before root and roots, so it outlives both.
    auto root = TemplateLoader::Load(source.self, "fuzz.prefab.json", &source, *engine, error);
    std::vector<std::shared_ptr<GameObject>> roots;
    TemplateLoader::LoadRoots(source.self, "fuzz.scene.json", &source, *engine, roots, error);
    SceneSettings settings;
    SceneSettings::Read(source.self, settings, error);
    return 0;
}
