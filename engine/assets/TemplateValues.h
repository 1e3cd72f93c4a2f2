#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {

class GameObject;
class TemplateSource;

struct TemplateValueContext {
    GameObject* node;        // the node whose component is being filled: relative paths start here
    GameObject* root;        // root of the template file: "/" paths start here
    TemplateSource* source;  // asset references
};

// One template value to the Value a field of type `declared` takes:
//   numbers, text, true/false, null            as they are
//   "Enum.Value" for an integer field           that value of a registered enum
//   [x, y(, z(, w))] or {"x":..,"y":..}        Vector2/3/4, Quaternion, Rect (x, y, width, height)
//   [r, g, b(, a)] or {"r":..,..}              Color (0..1), Color32 (0..255)
//   [a, b, ...]                                a list (elements converted one by one)
//   {"ref": "path"}                            the object at that path ("" or "." this node,
//                                              ".." its parent, "a/b" below it, "/a" from the root)
//   {"ref": "path", "component": "Image"}      that object's component of that class
//   {"asset": "name", "type": "Sprite"}        an asset of the template's bundle (type optional)
// False with `error` for a value that does not fit.
bool JsonToValue(const nlohmann::json& j, const TypeRef& declared, const TemplateValueContext& ctx,
                 Value& out, std::string& error);

}  // namespace lumora::engine
