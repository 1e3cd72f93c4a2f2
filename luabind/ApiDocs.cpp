#include "luabind/ApiDocs.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/reflect/Registry.h"
#include "luabind/Coroutines.h"

namespace lumora::luabind {

using engine::ClassInfo;
using engine::TypeRef;
using engine::ValueType;

namespace {

// The Lua-side type name of a declared type.
std::string LuaType(const TypeRef& t) {
    switch (t.type) {
        case ValueType::Nil:
            return "nil";
        case ValueType::Bool:
            return "boolean";
        case ValueType::Integer:
            return "integer";
        case ValueType::Number:
            return "number";
        case ValueType::Text:
        case ValueType::Bytes:
            return "string";
        case ValueType::Object:
            return t.Name();
        case ValueType::Function:
            return "function";
        case ValueType::List:
            return "table";
        case ValueType::Any:
            return "any";
        default:
            return engine::ValueTypeName(t.type);
    }
}

bool IsLuaKeyword(const std::string& s) {
    static const std::set<std::string> k{"and",   "break", "do",       "else", "elseif", "end",
                                         "false", "for",   "function", "goto", "if",     "in",
                                         "local", "nil",   "not",      "or",   "repeat", "return",
                                         "then",  "true",  "until",    "while"};
    return k.count(s) > 0;
}

bool IsIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    return !IsLuaKeyword(s);
}

// A parameter's registered name; a registration that gives none reads a1, a2, ...
std::string ParamName(const engine::Overload& o, size_t i) {
    if (o.paramNames.size() == o.params.size() && IsIdentifier(o.paramNames[i]))
        return o.paramNames[i];
    return "a" + std::to_string(i + 1);
}

std::string Params(const engine::Overload& o) {
    std::string s;
    for (size_t i = 0; i < o.params.size(); ++i)
        s += (i ? ", " : "") + ParamName(o, i) + ": " + LuaType(o.params[i]);
    return s;
}

// An overload's line, or the line of the method's first described overload.
const std::string& OverloadDoc(const engine::MethodInfo& m, const engine::Overload& o) {
    if (!o.doc.empty()) return o.doc;
    for (const auto& other : m.overloads)
        if (!other.doc.empty()) return other.doc;
    return o.doc;
}

// " — line" after a reference entry, nothing for an undescribed one.
std::string Dash(const std::string& line) {
    return line.empty() ? std::string() : " — " + line;
}

// A member's line as a comment before its stub; nothing for an undescribed one.
std::string Comment(const std::string& line) {
    return line.empty() ? std::string() : "--- " + line + "\n";
}

std::string Access(const engine::PropertyInfo& p) {
    if (p.readable() && p.writable()) return "read-write";
    return p.readable() ? "read-only" : "write-only";
}

// Dotted registry names are published as nested tables (luabind/ClassExport.cpp): the part
// before the last dot is a class (the type is nested in it) or a namespace table.
std::string Outer(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

// Every prefix of a dotted name that is not a class itself, sorted (a parent before its
// children).
std::set<std::string> Namespaces(const engine::Registry& reg) {
    std::set<std::string> out;
    auto add = [&](const std::string& name) {
        for (std::string o = Outer(name); !o.empty(); o = Outer(o))
            if (!reg.Find(o)) out.insert(o);
    };
    for (const ClassInfo* c : reg.Classes()) add(c->name());
    for (const auto* e : reg.Enums()) add(e->name);
    return out;
}

std::string List(const std::set<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "`" : ", `") + n + "`";
    return s;
}

}  // namespace

std::string ApiReferenceMarkdown() {
    auto& reg = engine::Registry::Instance();
    std::ostringstream o;
    o << "# Lua API reference\n\nGenerated from the reflection registry by `lumora lua --api-docs "
         "DIR`; "
         "do not edit by hand.\n\n";
    o << "Instance members are called with `:` (`go:SetActive(true)`), static ones with `.` "
         "(`GameObject.Find(\"x\")`). Constructors: `Class(...)` or `Class.New(...)`. Events: "
         "`obj.ev = f` or `obj.ev:Add(f)`, `obj.ev:Remove(f)`.\n\n";
    o << "## Globals\n\n";
    o << "- Coroutines: `StartCoroutine(f, ...)`, `WaitForSeconds(s)`, `WaitForFixedUpdate()`, "
         "`WaitForEndOfFrame()`, `Yield(x)`, `StopCoroutine(co)`, `WrapLuaCoroutine(f, ...)`.\n";
    o << "- Frame pump: the shell calls `Update(deltaTime, unscaledDeltaTime)`, `LateUpdate()` and "
         "`FixedUpdate(fixedDeltaTime)` when the scripts define them.\n";
    o << "- Modules: `lpeg`, `socket.core`, `mime.core`, `cjson`, `cjson.safe`, `bit`, `jit`, "
         "`pb`, `protoc`.\n";
    o << "- Math value types: `Vector2`, `Vector3`, `Vector4`, `Quaternion`, `Color`, `Color32`, "
         "`Rect`, "
         "`Matrix4x4`.\n";
    if (auto ns = Namespaces(reg); !ns.empty())
        o << "- Namespaces (tables of the classes named `Namespace.Class`): " << List(ns) << ".\n";
    o << "\n";
    for (const ClassInfo* c : reg.Classes()) {
        o << "## " << c->name();
        if (!c->baseName().empty()) o << " : " << c->baseName();
        o << "\n\n";
        if (!c->doc().empty()) o << c->doc() << "\n\n";
        if (c->constructible()) {
            for (const auto& ov : c->constructor().overloads)
                o << "- `" << c->name() << "(" << Params(ov) << ")`"
                  << Dash(OverloadDoc(c->constructor(), ov)) << "\n";
        }
        for (const auto& [n, m] : c->methods())
            for (const auto& ov : m.overloads) {
                if (m.messageOnly) break;
                o << "- `" << c->name() << (m.isStatic ? "." : ":") << n << "(" << Params(ov)
                  << ")`";
                if (ov.result.type != ValueType::Nil) o << " -> " << LuaType(ov.result);
                o << Dash(OverloadDoc(m, ov)) << "\n";
            }
        for (const auto& [n, p] : c->properties())
            o << "- `" << (p.isStatic ? c->name() + "." : std::string(".")) << n
              << "`: " << LuaType(p.type) << ", " << (p.isField ? "field" : "property") << ", "
              << Access(p) << Dash(p.doc) << "\n";
        for (const auto& [n, e] : c->events()) o << "- `" << n << "`: event" << Dash(e.doc) << "\n";
        for (const ClassInfo* k : reg.Classes())
            if (Outer(k->name()) == c->name()) o << "- `" << k->name() << "`: nested class\n";
        for (const auto* e : reg.Enums())
            if (Outer(e->name) == c->name()) o << "- `" << e->name << "`: nested enum\n";
        o << "\n";
    }
    auto enums = reg.Enums();
    if (!enums.empty()) {
        o << "## Enums\n\n";
        for (const auto* e : enums) {
            o << "- `" << e->name << "`:";
            for (auto& [k, v] : e->values) o << " " << k << " = " << v << ";";
            o << Dash(e->doc) << "\n";
        }
    }
    return o.str();
}

std::string ApiAnnotationStubs() {
    auto& reg = engine::Registry::Instance();
    std::ostringstream o;
    o << "---@meta\n-- Editor annotations generated from the reflection registry; do not edit.\n\n";
    for (const char* g : {"StartCoroutine", "WaitForSeconds", "WaitForFixedUpdate",
                          "WaitForEndOfFrame", "Yield", "StopCoroutine", "WrapLuaCoroutine"})
        o << "function " << g << "(...) end\n";
    o << "\n";
    // Classes and namespace tables in name order, so a table comes before what is nested in it.
    std::map<std::string, const ClassInfo*> tables;
    for (const auto& n : Namespaces(reg)) tables[n] = nullptr;
    for (const ClassInfo* c : reg.Classes()) tables[c->name()] = c;
    for (const auto& [name, c] : tables) {
        if (!c) {
            o << name << " = {}\n\n";
            continue;
        }
        o << Comment(c->doc()) << "---@class " << c->name();
        if (!c->baseName().empty()) o << " : " << c->baseName();
        o << "\n";
        for (const auto& [n, p] : c->properties())
            o << "---@field " << n << " " << LuaType(p.type) << (p.doc.empty() ? "" : " " + p.doc)
              << "\n";
        for (const auto& [n, e] : c->events())
            o << "---@field " << n << " any " << (e.doc.empty() ? "event" : "event: " + e.doc)
              << "\n";
        o << c->name() << " = {}\n";
        for (const auto& [n, m] : c->methods())
            for (const auto& ov : m.overloads) {
                if (m.messageOnly) break;
                o << Comment(OverloadDoc(m, ov));
                std::string args;
                for (size_t i = 0; i < ov.params.size(); ++i) {
                    o << "---@param " << ParamName(ov, i) << " " << LuaType(ov.params[i]) << "\n";
                    args += (i ? ", " : "") + ParamName(ov, i);
                }
                if (ov.result.type != ValueType::Nil)
                    o << "---@return " << LuaType(ov.result) << "\n";
                o << "function " << c->name() << (m.isStatic ? "." : ":") << n << "(" << args
                  << ") end\n";
            }
        o << "\n";
    }
    for (const auto* e : reg.Enums()) {
        o << Comment(e->doc) << "---@enum " << e->name << "\n" << e->name << " = {";
        for (auto& [k, v] : e->values) o << " " << k << " = " << v << ",";
        o << " }\n\n";
    }
    return o.str();
}

std::vector<std::string> ApiDocProblems() {
    std::vector<std::string> out;
    auto check = [&out](const std::string& member, const engine::Overload& o) {
        if (o.paramNames.empty()) return;
        if (o.paramNames.size() != o.params.size()) {
            out.push_back(member + ": " + std::to_string(o.paramNames.size()) +
                          " parameter names for " + std::to_string(o.params.size()) +
                          " parameters");
            return;
        }
        for (const auto& n : o.paramNames)
            if (!IsIdentifier(n)) out.push_back(member + ": '" + n + "' is no Lua parameter name");
    };
    for (const ClassInfo* c : engine::Registry::Instance().Classes()) {
        for (const auto& ov : c->constructor().overloads) check(c->name(), ov);
        for (const auto& [n, m] : c->methods())
            for (const auto& ov : m.overloads) check(c->name() + (m.isStatic ? "." : ":") + n, ov);
    }
    return out;
}

bool WriteApiDocs(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (auto [name, text] : {std::pair<const char*, std::string>{"api.md", ApiReferenceMarkdown()},
                              {"lumora.lua", ApiAnnotationStubs()}}) {
        std::ofstream f(std::filesystem::path(dir) / name, std::ios::binary);
        if (!f) {
            error = "cannot write " + (std::filesystem::path(dir) / name).string();
            return false;
        }
        f << text;
    }
    return true;
}

}  // namespace lumora::luabind
