/*
 * Reads the optional settings object of a scene file into render settings and copies them into the
 * engine. Read parses the text and hands the block to a reader that goes through it key by key,
 * with one helper for each kind of value. A helper that meets a wrong value throws, and Read turns
 * that into its error text, so the block counts as a whole or not at all. Apply is a separate
 * call, which replaces the engine's render settings with the ones held here.
 */
#include "engine/scene/SceneSettings.h"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace lumora::engine {
namespace {

using json = nlohmann::json;

// Thrown by the helpers and caught in Read. It does not derive from std::exception, so it needs
// the catch clause of its own there.
struct Bad {
    std::string text;
};

// The value as written, shortened: a whole roots list has no place in a log line.
std::string Shown(const json& v) {
    // The replace handler matters: by default dump throws on text that is not valid UTF-8, and the
    // error report would itself fail.
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    // A dump of 50 bytes becomes its first 37 and three dots, 40 in all.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// An empty key stands for the block itself. For fogDensity with -1 the text is
// "settings.fogDensity: a number of 0 or more expected, got -1".
[[noreturn]] void Fail(const std::string& key, const std::string& expected, const json& got) {
    throw Bad{(key.empty() ? "settings" : "settings." + key) + ": " + expected + " expected, got " +
              Shown(got)};
}

float Number(const std::string& key, const json& v, bool nonNegative) {
    const char* expected = nonNegative ? "a number of 0 or more" : "a number";
    if (!v.is_number()) Fail(key, expected, v);
    double d = v.get<double>();
    // The range is checked while the value is still a double, since converting one beyond the
    // float range is undefined. 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX || (nonNegative && d < 0))
        Fail(key, expected, v);
    return static_cast<float>(d);
}

Color ColorOf(const std::string& key, const json& v) {
    const char* expected = "[r, g, b] or [r, g, b, a] of numbers";
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Fail(key, expected, v);
    // Alpha starts at 1, so [1, 0.5, 0] reads as opaque. Components are not limited to 0..1.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        // Checked here although Number checks it too, so that the message shows the whole array
        // and the expected form.
        if (!v[i].is_number()) Fail(key, expected, v);
        c[i] = Number(key, v[i], false);
    }
    return {c[0], c[1], c[2], c[3]};
}

FogMode FogModeOf(const std::string& key, const json& v) {
    const char* expected = "\"Linear\", \"Exponential\" or \"ExponentialSquared\"";
    if (!v.is_string()) Fail(key, expected, v);
    // rfind from position 0 can match at the start alone, and the prefix has 8 characters:
    // "FogMode.Linear" becomes "Linear".
    std::string name = v.get<std::string>();
    // Templates write enum values with their type in front; both forms are accepted.
    if (name.rfind("FogMode.", 0) == 0) name = name.substr(8);
    if (name == "Linear") return FogMode::Linear;
    if (name == "Exponential") return FogMode::Exponential;
    if (name == "ExponentialSquared") return FogMode::ExponentialSquared;
    Fail(key, expected, v);
}

void ReadBlock(const json& block, RenderSettings& r) {
    if (!block.is_object()) Fail("", "an object", block);
    for (const auto& [key, v] : block.items()) {
        if (key == "ambientLight") {
            r.ambientLight = ColorOf(key, v);
        } else if (key == "fog") {
            if (!v.is_boolean()) Fail(key, "true or false", v);
            r.fog = v.get<bool>();
        } else if (key == "fogColor") {
            r.fogColor = ColorOf(key, v);
        } else if (key == "fogMode") {
            r.fogMode = FogModeOf(key, v);
        } else if (key == "fogDensity") {
            r.fogDensity = Number(key, v, true);
        } else if (key == "fogStartDistance") {
            // Unlike the density, both distances may be negative, and they are not compared with
            // each other.
            r.fogStartDistance = Number(key, v, false);
        } else if (key == "fogEndDistance") {
            r.fogEndDistance = Number(key, v, false);
        } else if (key == "skybox") {
            if (!v.is_string() && !v.is_null()) Fail(key, "a material name or null", v);
            r.skybox = v.is_null() ? std::string() : v.get<std::string>();
        } else {
            // One misspelt key rejects the block, including the values already read.
            throw Bad{"settings: unknown setting '" + key + "'"};
        }
    }
}

}  // namespace

bool SceneSettings::Read(std::string_view sceneJson, SceneSettings& out, std::string& error) {
    // Reset first, so that each early return below leaves the defaults behind.
    out = SceneSettings{};
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value.
    json doc = json::parse(sceneJson.begin(), sceneJson.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a scene object";
        return false;
    }
    auto it = doc.find("settings");
    if (it == doc.end()) return true;
    // Filled apart from `out`, so a failure at the third key does not leave the first two applied.
    SceneSettings read;
    try {
        ReadBlock(*it, read.render);
    } catch (const Bad& b) {
        error = b.text;
        return false;
    } catch (const std::exception& e) {
        error = std::string("settings: ") + e.what();
        return false;
    }
    out = std::move(read);
    return true;
}

void SceneSettings::Apply(Engine& engine) const {
    engine.renderSettings() = render;
}

}  // namespace lumora::engine
