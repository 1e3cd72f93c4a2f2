/*
 * Reads the project settings from JSON into plain structs and refuses the first member found
 * absent or of the wrong type. Load parses the text and passes it to FromJson, which calls
 * GameFromJson for each entry of "games". Both pull their values through small typed readers that
 * share one error form: a `where` prefix, extended at each nesting level, then the member's name.
 * Optional members stay empty or keep a default, but a value that is present must still have the
 * right type.
 */
#include "tools/ProjectConfig.h"

#include <nlohmann/json.hpp>

#include "content/Aes.h"
#include "tools/FileUtil.h"
#include "tools/ToolError.h"

namespace lumora::tools {

namespace {

using nlohmann::json;

// The result refers into j, so j must outlive it. On a value that is not an object, find returns
// end(), so a "system" given as a list is reported as its first member missing.
const json& Member(const json& j, const char* name, const std::string& where) {
    auto it = j.find(name);
    if (it == j.end()) throw ToolError(where + ": \"" + name + "\" is missing");
    return *it;
}

std::string Text(const json& j, const char* name, const std::string& where) {
    const json& v = Member(j, name, where);
    if (!v.is_string()) throw ToolError(where + ": \"" + name + "\" must be a text");
    return v.get<std::string>();
}

// Only absence gives nullopt; an explicit null reaches Text and is refused.
std::optional<std::string> OptText(const json& j, const char* name, const std::string& where) {
    if (!j.contains(name)) return std::nullopt;
    return Text(j, name, where);
}

int Int(const json& j, const char* name, const std::string& where) {
    const json& v = Member(j, name, where);
    if (!v.is_number_integer()) throw ToolError(where + ": \"" + name + "\" must be an integer");
    return v.get<int>();
}

// The fallback covers absence alone; a present value of another type still throws. With no
// fallback the member is required.
bool Bool(const json& j, const char* name, const std::string& where,
          std::optional<bool> fallback = std::nullopt) {
    if (!j.contains(name) && fallback) return *fallback;
    const json& v = Member(j, name, where);
    if (!v.is_boolean()) throw ToolError(where + ": \"" + name + "\" must be true or false");
    return v.get<bool>();
}

template <std::size_t N>
std::array<std::string, N> Texts(const json& j, const char* name, const std::string& where) {
    const json& v = Member(j, name, where);
    if (!v.is_array() || v.size() != N)
        throw ToolError(where + ": \"" + name + "\" must list exactly " + std::to_string(N) +
                        " texts");
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) {
        if (!v[i].is_string()) throw ToolError(where + ": \"" + name + "\" must list texts");
        out[i] = v[i].get<std::string>();
    }
    return out;
}

// The shell turns the version into an integer by dropping "v" and "."; refuse what it cannot.
void CheckVersion(const std::string& v, const char* name, const std::string& where) {
    std::string digits;
    for (char c : v)
        if (c != 'v' && c != '.') digits += c;
    // Nine digits at most keep the number inside a 32-bit int. "v1.0.0" leaves "100" and passes;
    // "v" leaves nothing and "1.0-b" leaves "10-b", so both are refused.
    bool ok = !digits.empty() && digits.size() < 10;
    for (char c : digits) ok = ok && c >= '0' && c <= '9';
    if (!ok)
        throw ToolError(where + ": \"" + name + "\" must be a version such as v1.0.0, not \"" + v +
                        "\"");
}

}  // namespace

GameConfig ProjectConfig::GameFromJson(const json& g, const std::string& where) {
    if (!g.is_object()) throw ToolError(where + " must be an object");
    GameConfig s;
    s.name = Text(g, "name", where);
    s.abName = Text(g, "abName", where);
    s.index = Int(g, "index", where);
    s.level = Int(g, "level", where);
    s.show = Bool(g, "show", where, true);
    s.enabled = Bool(g, "enabled", where, true);
    s.hot_mark = Bool(g, "hot_mark", where, false);
    s.new_mark = Bool(g, "new_mark", where, false);
    s.tips = OptText(g, "tips", where);
    s.url = OptText(g, "url", where);
    s.backUrl1 = OptText(g, "backUrl1", where);
    s.backUrl2 = OptText(g, "backUrl2", where);
    // All three addresses come together or not at all. Presence counts here, not content: an empty
    // "url" still requires both backups.
    if (s.url && (!s.backUrl1 || !s.backUrl2))
        throw ToolError(where + ": a game with \"url\" needs \"backUrl1\" and \"backUrl2\"");
    if (!s.url && (s.backUrl1 || s.backUrl2))
        throw ToolError(where + ": \"backUrl1\" and \"backUrl2\" go with \"url\"");
    if (s.name.empty() || s.abName.empty())
        throw ToolError(where + ": a game needs a name and an abName");
    return s;
}

ProjectConfig ProjectConfig::FromJson(const json& j, const std::string& where) {
    if (!j.is_object()) throw ToolError(where + " must be a JSON object");
    ProjectConfig s;
    const json& sys = Member(j, "system", where);
    const std::string sw = where + " system";
    s.channel = Text(sys, "channel", sw);
    s.version = Text(sys, "version", sw);
    CheckVersion(s.version, "version", sw);
    s.build = Text(sys, "build", sw);
    s.configUrls = Texts<6>(sys, "configUrls", sw);
    if (auto f = OptText(j, "configFile", where)) s.configFile = *f;

    const json& c = Member(j, "config", where);
    const std::string cw = where + " config";
    s.key = Text(c, "key", cw);
    // These are the AES key lengths. size() counts bytes, so a character outside ASCII takes up
    // more than one in UTF-8.
    if (s.key.size() != 16 && s.key.size() != 24 && s.key.size() != 32)
        throw ToolError(cw + ": \"key\" must be 16, 24 or 32 bytes long");
    if (auto a = OptText(c, "appName", cw)) s.appName = *a;
    s.latestVersion = Text(c, "latestVersion", cw);
    CheckVersion(s.latestVersion, "latestVersion", cw);
    s.notice = Text(c, "notice", cw);
    s.downloadUrl = Text(c, "downloadUrl", cw);
    s.webUrls = Texts<3>(c, "webUrls", cw);
    s.luaAsset = Text(c, "luaAsset", cw);
    s.updateMode = Bool(c, "updateMode", cw, true);
    // contains comes first because operator[] on a const json needs the key to exist.
    if (c.contains("assetsBundle")) {
        const json& a = c["assetsBundle"];
        const std::string aw = cw + " assetsBundle";
        if (!a.is_object()) throw ToolError(aw + " must be an object");
        // Braced initializers run left to right, so the first missing member in this order is the
        // one reported.
        s.assetsBundle =
            AssetsBundle{Text(a, "ctrl", aw), Text(a, "abName", aw), Text(a, "url", aw),
                         Text(a, "backUrl1", aw), Text(a, "backUrl2", aw)};
    }
    if (c.contains("games")) {
        const json& games = c["games"];
        if (!games.is_array()) throw ToolError(cw + ": \"games\" must be a list");
        // The index goes into the prefix, so an error in the second entry names games[1].
        for (std::size_t i = 0; i < games.size(); ++i)
            s.games.push_back(GameFromJson(games[i], cw + " games[" + std::to_string(i) + "]"));
    }
    if (c.contains("loginUrls")) s.loginUrls = Texts<6>(c, "loginUrls", cw);
    s.adUrl = OptText(c, "adUrl", cw);
    return s;
}

ProjectConfig ProjectConfig::Load(const std::string& path) {
    // With exceptions turned off, bad syntax yields a discarded value, which becomes a ToolError
    // instead of the library's own exception.
    json j = json::parse(ReadText(path), nullptr, false);
    if (j.is_discarded()) throw ToolError(path + " is not valid JSON");
    return FromJson(j, path);
}

}  // namespace lumora::tools
