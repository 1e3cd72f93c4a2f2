/*
 * Builds trees of game objects from JSON templates in two passes. The first creates each node with
 * its components and children, pulling nested templates in through the source, and only queues the
 * component field values. The second converts and sets those values once the whole tree stands. An
 * error at any depth throws out of the builder, and the public functions turn it into null or
 * false with a message. One builder serves one call, because its queue, node count and file chain
 * are not reset.
 */
#include "engine/assets/TemplateLoader.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/AssetLog.h"
#include "engine/assets/TemplateValues.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

using nlohmann::json;

namespace {

// Not derived from std::exception, so the entry points need a separate catch for it. The text
// already names the file and node.
struct Failure {
    std::string text;
};

// A field value waiting until the whole tree exists, so references may point forwards.
struct PendingField {
    std::shared_ptr<Component> target;
    // Not null here: AddComponent refuses fields on a class the registry does not know.
    const ClassInfo* cls;
    std::string field;
    // Points into a document held by m_docs, so it is valid only while the builder lives.
    const json* value;
    GameObject* node;  // relative paths start here
    GameObject* root;  // "/" paths start at the root of the template file
    const std::string* file;
    std::string nodePath;
};

class Builder {
public:
    Builder(TemplateSource* source, Engine* engine) : m_source(source), m_engine(engine) {}

    std::shared_ptr<GameObject> Build(std::string_view text, const std::string& file) {
        const json& doc = Parse(text, file, "");
        // The outermost file is on the chain from the start, so a template that nests itself is
        // caught at the first step.
        m_chain.push_back(file);
        auto root = BuildNode(doc, nullptr, "", File(file), nullptr, 0);
        for (const PendingField& p : m_pending) Apply(p);
        return root;
    }

    std::vector<std::shared_ptr<GameObject>> BuildRoots(std::string_view text,
                                                        const std::string& file) {
        const json& doc = Parse(text, file, "");
        if (!doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array())
            Fail(file, "", "a scene must be an object with a list of 'roots'");
        // Unknown keys are errors here, as in nodes and components, so a misspelt field fails the
        // load instead of being ignored.
        for (const auto& [key, v] : doc.items())
            if (key != "name" && key != "roots" &&
                key != "settings")  // settings: read by SceneManager
                Fail(file, "", "unknown scene field '" + key + "'");
        m_chain.push_back(file);
        const std::string& f = File(file);
        std::vector<std::shared_ptr<GameObject>> roots;
        // Each root is built with no file root, so it becomes the start of "/" paths for its own
        // tree. The node limit counts all roots together, while depth starts again at 0.
        for (const json& r : doc["roots"])
            roots.push_back(BuildNode(r, nullptr, "", f, nullptr, 0));
        // Waits for the last root, so every tree in the scene exists before the first field is
        // set.
        for (const PendingField& p : m_pending) Apply(p);
        return roots;
    }

private:
    // Stores a copy whose address stays fixed: a deque does not move its elements when it grows at
    // the end. Pending fields keep pointers to these names, which a vector could leave dangling.
    const std::string& File(const std::string& f) { return m_files.emplace_back(f); }

    const json& Parse(std::string_view text, const std::string& file, const std::string& nodePath) {
        // With exceptions off, bad input yields a discarded value, which can then be reported with
        // the file name.
        json& doc = m_docs.emplace_back(json::parse(text.begin(), text.end(), nullptr, false));
        if (doc.is_discarded()) Fail(file, nodePath, "is not valid JSON");
        return doc;
    }

    [[noreturn]] void Fail(const std::string& file, const std::string& nodePath,
                           const std::string& what) {
        // Gives, for example, "a.json: Panel/Title: unknown node field 'x'"; the middle part is
        // left out when the node path is empty.
        throw Failure{file + ": " + (nodePath.empty() ? std::string() : nodePath + ": ") + what};
    }

    static std::string Join(const std::string& parent, const std::string& name) {
        return parent.empty() ? name : parent + "/" + name;
    }

    // `rename`: the name a {"template"} node gives the template's root (for paths in errors).
    std::shared_ptr<GameObject> BuildNode(const json& j, GameObject* parent,
                                          const std::string& parentPath, const std::string& file,
                                          GameObject* fileRoot, int depth,
                                          const std::string* rename = nullptr) {
        // Stands in for the path until the name is known: a nameless child of Panel is reported as
        // "Panel/?".
        const std::string here = parentPath.empty() ? "(root)" : parentPath + "/?";
        if (!j.is_object()) Fail(file, here, "a node must be an object");
        if (depth > TemplateLoader::kMaxDepth)
            Fail(file, here, "nodes nest deeper than " + std::to_string(TemplateLoader::kMaxDepth));
        // Counts across nested templates too. A template node counts twice, once for itself and
        // once for the root node of the file it brings in.
        if (++m_nodes > TemplateLoader::kMaxNodes)
            Fail(file, here, "more than " + std::to_string(TemplateLoader::kMaxNodes) + " nodes");

        // Must come before the key check below, since a template node accepts a different set of
        // keys.
        if (j.contains("template")) return BuildNested(j, parent, parentPath, file, depth);

        std::string name = "GameObject";
        if (j.contains("name")) {
            if (!j["name"].is_string()) Fail(file, here, "field 'name' is not text");
            name = j["name"].get<std::string>();
        }
        // The new name is used from here on, so error paths show the name the node has in the
        // final tree.
        if (rename) name = *rename;
        const std::string path = Join(parentPath, name);
        static const std::string_view kKnown[] = {"name", "active",     "layer",   "tag",
                                                  "ui",   "components", "children"};
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(std::begin(kKnown), std::end(kKnown), it.key()) == std::end(kKnown))
                Fail(file, path, "unknown node field '" + it.key() + "'");

        const json* components = nullptr;
        if (j.contains("components")) {
            components = &j["components"];
            if (!components->is_array()) Fail(file, path, "field 'components' is not a list");
        }
        bool ui = false;
        if (j.contains("ui")) {
            if (!j["ui"].is_boolean()) Fail(file, path, "field 'ui' is not true or false");
            ui = j["ui"].get<bool>();
        }
        // A RectTransform in the list overrides even "ui": false. This has to be settled before
        // the object is made, because AddComponent reuses the transform that the object already
        // has. A missing or non-text type just compares unequal here and is reported later by
        // AddComponent.
        if (components)
            for (const json& c : *components)
                if (c.is_object() && c.value("type", json()) == "RectTransform") ui = true;

        auto go = GameObject::CreateDetached(name, ui, *m_engine);
        // The top node of a file becomes its root; the nodes below receive it unchanged, down to
        // the next nested template.
        if (!fileRoot) fileRoot = go.get();
        if (parent) go->transform()->SetParent(parent->transform(), false);
        ApplyNodeFields(j, *go, file, path);
        // ApplyNodeFields has just set the name written in the file, so the new name must be put
        // back.
        if (rename) go->setName(*rename);

        if (components) {
            // Components come before children, so fields are queued, and later set, parent first
            // and in file order.
            for (const json& c : *components) AddComponent(c, *go, fileRoot, file, path);
        }
        if (j.contains("children")) {
            const json& children = j["children"];
            if (!children.is_array()) Fail(file, path, "field 'children' is not a list");
            for (const json& c : children) BuildNode(c, go.get(), path, file, fileRoot, depth + 1);
        }
        return go;
    }

    // Serves both plain nodes and template nodes. A key that is absent leaves the object as it is,
    // so a template node changes only what it lists.
    void ApplyNodeFields(const json& j, GameObject& go, const std::string& file,
                         const std::string& path) {
        if (j.contains("name")) {
            if (!j["name"].is_string()) Fail(file, path, "field 'name' is not text");
            go.setName(j["name"].get<std::string>());
        }
        if (j.contains("layer")) {
            // The type test comes first, so 2.5 or "3" is refused before it is read as an integer;
            // 31 passes and 32 does not.
            if (!j["layer"].is_number_integer() || j["layer"].get<int64_t>() < 0 ||
                j["layer"].get<int64_t>() > 31)
                Fail(file, path, "field 'layer' is not a whole number from 0 to 31");
            go.layer = j["layer"].get<int>();
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) Fail(file, path, "field 'tag' is not text");
            go.tag = j["tag"].get<std::string>();
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) Fail(file, path, "field 'active' is not true or false");
            go.SetActive(j["active"].get<bool>());
        }
    }

    // {"template": "Name", "name"?, "active"?, "layer"?, "tag"?}: another template of the same
    // source, built in place.
    std::shared_ptr<GameObject> BuildNested(const json& j, GameObject* parent,
                                            const std::string& parentPath, const std::string& file,
                                            int depth) {
        const std::string here = Join(parentPath, "{template}");
        if (!j["template"].is_string()) Fail(file, here, "field 'template' is not text");
        const std::string name = j["template"].get<std::string>();
        for (const auto& [key, v] : j.items())
            if (key != "template" && key != "name" && key != "active" && key != "layer" &&
                key != "tag")
                Fail(file, here,
                     "a template node takes only name, active, layer and tag, not '" + key + "'");
        std::string text, nestedFile;
        // Without a source, any nested template is an error.
        if (!m_source || !m_source->ReadTemplate(name, text, nestedFile))
            Fail(file, here, "no template named '" + name + "'");
        // Templates are told apart by their files: a file met again on the way down is a cycle.
        if (std::find(m_chain.begin(), m_chain.end(), nestedFile) != m_chain.end()) {
            std::string cycle;
            // If a nests b and b nests a, the message reads "a -> b -> a".
            for (const std::string& n : m_chain) cycle += n + " -> ";
            Fail(file, here, "template cycle: " + cycle + nestedFile);
        }
        const std::string& nf = File(nestedFile);
        const json& doc = Parse(text, nf, "");
        m_chain.push_back(nestedFile);
        std::string rename;
        if (j.contains("name")) {
            if (!j["name"].is_string()) Fail(file, here, "field 'name' is not text");
            // An empty name is not passed on as a new name.
            rename = j["name"].get<std::string>();
        }
        // The nested root hangs directly under the parent, with no object in between for the
        // template node. Passing no file root makes "/" paths inside the template start at its own
        // root, and depth carries on so that nesting cannot escape the limit.
        auto go = BuildNode(doc, parent, parentPath, nf, nullptr, depth + 1,
                            rename.empty() ? nullptr : &rename);
        // Taken off so that later siblings may use the same file. A failure skips this, but then
        // the whole builder is dropped.
        m_chain.pop_back();
        // Runs after the nested build, so active, layer and tag given on the template node win
        // over those in the template file.
        ApplyNodeFields(j, *go, file, Join(parentPath, go->name()));
        return go;
    }

    void AddComponent(const json& c, GameObject& go, GameObject* fileRoot, const std::string& file,
                      const std::string& path) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            Fail(file, path, "a component must be an object with a text 'type'");
        const std::string type = c["type"].get<std::string>();
        for (const auto& [key, v] : c.items())
            if (key != "type" && key != "fields")
                Fail(file, path, type + ": unknown component field '" + key + "'");
        // May be null. For the two transform types that matters only if fields are given; for
        // other types it is an error.
        const ClassInfo* cls = Registry::Instance().Find(type);
        std::shared_ptr<Component> comp;
        if (type == "Transform" || type == "RectTransform") {
            // Relies on the transform being the first component, so a listed transform sets up the
            // existing one instead of adding a second.
            comp = go.components().front();  // every object has its transform already
        } else {
            if (!cls || !cls->constructible()) Fail(file, path, "unknown component '" + type + "'");
            std::shared_ptr<Object> made;
            try {
                made = cls->Create({});
            } catch (const std::exception& e) {
                // Rethrown as a Failure to add the file and node, which the constructor's own
                // exception lacks.
                Fail(file, path, "component '" + type + "' cannot be made: " + e.what());
            }
            comp = std::dynamic_pointer_cast<Component>(made);
            if (!comp) Fail(file, path, "'" + type + "' is not a component class");
            // Attached now, before its fields are set, so that references from other nodes can
            // find it in the second pass.
            if (!go.AttachComponent(comp))
                Fail(file, path, "component '" + type + "' cannot be added");
        }
        if (c.contains("fields") && !cls) Fail(file, path, "unknown component '" + type + "'");
        if (!c.contains("fields")) return;
        const json& fields = c["fields"];
        if (!fields.is_object()) Fail(file, path, type + ": 'fields' is not an object");
        // The value is a reference into the parsed document, not a copy, so its address outlives
        // the loop. The field name is copied into the entry.
        for (const auto& [field, value] : fields.items())
            m_pending.push_back({comp, cls, field, &value, &go, fileRoot, &file, path});
    }

    void Apply(const PendingField& p) {
        const std::string where = p.cls->name() + "." + p.field;
        const PropertyInfo* prop = p.cls->FindProperty(p.field);
        // Fields are looked up only now, so an unknown or read-only one is reported after the
        // whole tree has been built.
        if (!prop || prop->isStatic) Fail(*p.file, p.nodePath, where + ": no such field");
        if (!prop->writable()) Fail(*p.file, p.nodePath, where + ": the field is read-only");
        std::string error;
        // Gives the conversion what it needs to resolve references: the node for relative paths,
        // the file's root for "/" paths and the source for assets.
        TemplateValueContext ctx{p.node, p.root, m_source};
        Value v;
        if (!JsonToValue(*p.value, prop->type, ctx, v, error))
            Fail(*p.file, p.nodePath, where + ": " + error);
        // A setter may throw on a value it does not accept; the message then gains the class and
        // field, such as "Image.color".
        try {
            p.cls->Set(p.target.get(), p.field, v);
        } catch (const std::exception& e) {
            Fail(*p.file, p.nodePath, where + ": " + e.what());
        }
    }

    TemplateSource* m_source;
    Engine* m_engine;
    std::deque<json> m_docs;  // every parsed file stays alive until the fields are applied
    std::deque<std::string> m_files;
    // Files being built, outermost first; pushed and popped around each nested template.
    std::vector<std::string> m_chain;
    std::vector<PendingField> m_pending;
    int m_nodes = 0;
};

}  // namespace

std::shared_ptr<GameObject> TemplateLoader::Load(std::string_view text, const std::string& file,
                                                 TemplateSource* source, Engine& engine,
                                                 std::string& error) {
    try {
        Builder b(source, &engine);
        return b.Build(text, file);
    } catch (const Failure& f) {
        // `error` is written only on failure, so a caller should test the returned pointer, not
        // the text.
        error = f.text;
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
    }
    return nullptr;
}

bool TemplateLoader::LoadRoots(std::string_view text, const std::string& file,
                               TemplateSource* source, Engine& engine,
                               std::vector<std::shared_ptr<GameObject>>& roots,
                               std::string& error) {
    // Cleared first and assigned only on success, so a failed load leaves the list empty, never
    // partly filled.
    roots.clear();
    try {
        Builder b(source, &engine);
        roots = b.BuildRoots(text, file);
        return true;
    } catch (const Failure& f) {
        error = f.text;
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
    }
    return false;
}

std::shared_ptr<GameObject> TemplateLoader::Load(std::string_view text, const std::string& file,
                                                 TemplateSource* source, Engine& engine) {
    // For callers that need no error text: the failure goes to the log and they get null.
    std::string error;
    auto go = Load(text, file, source, engine, error);
    if (!go) AssetLogError("Template " + error);
    return go;
}

}  // namespace lumora::engine
