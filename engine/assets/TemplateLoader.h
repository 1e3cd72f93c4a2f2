#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::engine {

class Engine;
class GameObject;
class Object;

// Where a template's nested templates and asset references come from: the bundle it lives in,
// or the installation's resource folder.
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    // The JSON of the template `name` and the file name to report in errors; false if none.
    virtual bool ReadTemplate(const std::string& name, std::string& json, std::string& file) = 0;
    // An asset of the source by name and type ("" any); null if none.
    virtual std::shared_ptr<Object> FindAsset(const std::string& name, const std::string& type) = 0;
};

// Builds a GameObject tree outside every scene (a template; Instantiate copies it into a scene)
// from the JSON form described in docs/templates.md. Field values are set through the
// reflection registry. Any bad value fails the whole template: null, and one error in the
// engine console naming the file, the node path and the field.
class TemplateLoader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 100000;

    static std::shared_ptr<GameObject> Load(std::string_view text, const std::string& file,
                                            TemplateSource* source, Engine& engine);
    // The same, with the error returned instead of logged.
    static std::shared_ptr<GameObject> Load(std::string_view text, const std::string& file,
                                            TemplateSource* source, Engine& engine,
                                            std::string& error);
    // A scene: {"name": ..., "roots": [node, ...]}; every root built outside every scene, in order.
    // False with `error` (nothing in `roots`) on any bad value.
    static bool LoadRoots(std::string_view text, const std::string& file, TemplateSource* source,
                          Engine& engine, std::vector<std::shared_ptr<GameObject>>& roots,
                          std::string& error);
};

}  // namespace lumora::engine
