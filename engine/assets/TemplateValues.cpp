/*
 * Converts one JSON value into the reflection Value for a declared field type. JsonToValue offers
 * the value to MakeMathValue first and, if that declines, chooses by JSON type: plain values are
 * copied, text may name an enum, arrays recurse, and objects become references or assets.
 * References are walked through the Transform tree around the context's node and root, so the
 * objects they name must already be built when the conversion runs. Failures travel back as false
 * with a text that outer levels may prefix.
 */
#include "engine/assets/TemplateValues.h"

#include <nlohmann/json.hpp>

#include "engine/assets/TemplateLoader.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine {

using nlohmann::json;

// Math-typed fields (TemplateMath.cpp): 1 made, 0 not a math type, -1 bad value (error set).
int MakeMathValue(const TypeRef& declared, const json& j, Value& out, std::string& error);

namespace {

// Follows the path one segment at a time and gives null as soon as a segment finds nothing. Empty
// segments and "." stay in place, so "a//b" equals "a/b" and an empty path yields the starting
// node.
GameObject* Resolve(const std::string& path, const TemplateValueContext& ctx) {
    GameObject* at = ctx.node;
    size_t i = 0;
    if (!path.empty() && path[0] == '/') {
        at = ctx.root;
        i = 1;
    }
    // The end position is included, which lets an empty path or a trailing slash make one harmless
    // pass with an empty segment. For "a/b", of length 3, i goes 0, 2, 4 and the loop ends.
    while (at && i <= path.size()) {
        size_t end = path.find('/', i);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(i, end - i);
        i = end + 1;
        if (part.empty() || part == ".") continue;
        Transform* t = at->transform();
        if (part == "..") {
            // Never above the template's own root.
            if (at == ctx.root || !t->parent()) return nullptr;
            at = t->parent()->gameObject();
            continue;
        }
        GameObject* next = nullptr;
        // Among children sharing a name the first in order wins.
        for (const auto& child : t->children())
            if (child->name() == part) {
                next = child.get();
                break;
            }
        // A missing child leaves null here, which ends the loop and becomes the result.
        at = next;
    }
    return at;
}

bool Reference(const json& j, const TypeRef& declared, const TemplateValueContext& ctx, Value& out,
               std::string& error) {
    // The caller must have checked that "ref" exists: indexing a const json object with an absent
    // key is undefined.
    if (!j["ref"].is_string()) {
        error = "'ref' is not a path";
        return false;
    }
    const std::string path = j["ref"].get<std::string>();
    GameObject* go = Resolve(path, ctx);
    if (!go) {
        error = "the reference '" + path + "' finds no object in this template";
        return false;
    }
    if (!j.contains("component")) {
        out = Value::FromObject(go);
        return true;
    }
    if (!j["component"].is_string()) {
        error = "'component' is not a class name";
        return false;
    }
    const std::string type = j["component"].get<std::string>();
    auto comp = go->GetComponent(type);
    if (!comp) {
        error = "the reference '" + path + "' has no " + type + " component";
        return false;
    }
    out = Value(std::static_pointer_cast<Object>(comp));
    return true;
}

bool AssetRef(const json& j, const TemplateValueContext& ctx, Value& out, std::string& error) {
    // The contains test has to come before j["type"] for the same reason, as "type" is optional.
    if (!j["asset"].is_string() || (j.contains("type") && !j["type"].is_string())) {
        error = "'asset' and 'type' must be text";
        return false;
    }
    const std::string name = j["asset"].get<std::string>();
    const std::string type = j.value("type", std::string());
    // A context without a source ends in the same "no asset" error as a failed lookup.
    auto asset = ctx.source ? ctx.source->FindAsset(name, type) : nullptr;
    if (!asset) {
        error = "no asset '" + name + "'" + (type.empty() ? "" : " of type " + type);
        return false;
    }
    out = Value(std::move(asset));
    return true;
}

// "TextAnchor.MiddleCenter" for an integer field: a value of a registered enum.
bool EnumValue(const std::string& text, Value& out, std::string& error) {
    // The result tells whether the text was meant as an enum, not whether it was valid: an unknown
    // value of a known enum returns true with error set, while false leaves the text to be used as
    // it is. The split is at the last dot, so "A.B.C" asks for value "C" of enum "A.B".
    size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
    const EnumInfo* e = Registry::Instance().FindEnum(text.substr(0, dot));
    if (!e) return false;
    const std::string name = text.substr(dot + 1);
    for (const auto& [n, v] : e->values) {
        if (n == name) {
            out = Value(v);
            return true;
        }
    }
    error = "the enum " + e->name + " has no value '" + name + "'";
    return true;
}

}  // namespace

bool JsonToValue(const json& j, const TypeRef& declared, const TemplateValueContext& ctx,
                 Value& out, std::string& error) {
    // Null skips the math step, so a null given to a Vector3 field becomes an empty Value instead
    // of a "list of numbers" error.
    if (!j.is_null()) {
        int made = MakeMathValue(declared, j, out, error);
        if (made != 0) return made > 0;
    }
    switch (j.type()) {
        case json::value_t::null:
            out = Value();
            return true;
        case json::value_t::boolean:
            out = Value(j.get<bool>());
            return true;
        case json::value_t::number_integer:
            out = Value(j.get<int64_t>());
            return true;
        case json::value_t::number_unsigned:
            // The JSON parser stores non-negative integers as unsigned, so 5 arrives here and -5
            // in the case above; both leave as int64_t.
            out = Value(static_cast<int64_t>(j.get<uint64_t>()));
            return true;
        case json::value_t::number_float:
            out = Value(j.get<double>());
            return true;
        case json::value_t::string:
            if (declared.type == ValueType::Integer) {
                // Success is read from error being empty, so text left over from an earlier call
                // would make a valid enum value fail.
                error.clear();
                if (EnumValue(j.get<std::string>(), out, error)) return error.empty();
            }
            out = Value(j.get<std::string>());
            return true;
        case json::value_t::array: {
            ValueList list;
            list.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                Value v;
                // Elements have no declared type of their own, so a text such as "Enum.Value"
                // inside a list stays text.
                if (!JsonToValue(j[i], TypeRef{ValueType::Any}, ctx, v, error)) {
                    // Positions count from one, and nested lists stack their prefixes, as in "item
                    // 2: item 1: ...".
                    error = "item " + std::to_string(i + 1) + ": " + error;
                    return false;
                }
                list.push_back(std::move(v));
            }
            out = Value(std::move(list));
            return true;
        }
        case json::value_t::object:
            // An object holding both keys is treated as a reference.
            if (j.contains("ref")) return Reference(j, declared, ctx, out, error);
            if (j.contains("asset")) return AssetRef(j, ctx, out, error);
            error = "an object value must be a {\"ref\": ...} or an {\"asset\": ...}";
            return false;
        // Reached by the library's binary and discarded kinds, which have no counterpart here.
        default:
            error = "unsupported value";
            return false;
    }
}

}  // namespace lumora::engine
