/*
 * Builds animation clips from JSON and keeps their curves and events in order. FromJson parses the
 * text, then hands each list element to ReadCurve or ReadEvent, and ReadCurve hands each key to
 * ReadKey. The readers share one convention: false means failure with a message in error, and the
 * first failure ends the whole load with a null clip. Accepted pieces go in through SetCurve and
 * AddEvent, which keep curve targets unique and events sorted, and the length is settled last
 * because it may depend on both.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace lumora::engine {

using nlohmann::json;

namespace {

// The type test must come first, because get<double>() throws on a value that is not a number.
bool Finite(const json& j) {
    return j.is_number() && std::isfinite(j.get<double>());
}

// Leaves out untouched when it fails. The names are matched exactly, so "Linear" is refused.
bool ReadMode(const json& j, TangentMode& out) {
    if (!j.is_string()) return false;
    const auto& s = j.get_ref<const std::string&>();
    if (s == "constant")
        out = TangentMode::Constant;
    else if (s == "linear")
        out = TangentMode::Linear;
    else if (s == "hermite")
        out = TangentMode::Hermite;
    else
        return false;
    return true;
}

// The curve's mode is the starting value, which only the object form of a key can override. The
// list form [0.5, 2] gives time 0.5 and value 2 with both tangents left at 0.
bool ReadKey(const json& j, TangentMode mode, Keyframe& k, std::string& error) {
    k.mode = mode;
    if (j.is_array()) {
        if ((j.size() != 2 && j.size() != 4) || !std::all_of(j.begin(), j.end(), Finite)) {
            error = "a key list is [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        k.time = j[0].get<float>();
        k.value = j[1].get<float>();
        if (j.size() == 4) {
            k.inTangent = j[2].get<float>();
            k.outTangent = j[3].get<float>();
        }
        return true;
    }
    // Each contains() has to precede its lookup: on a const object, operator[] with a missing name
    // is undefined behaviour rather than a null result.
    if (!j.is_object() || !j.contains("time") || !j.contains("value") || !Finite(j["time"]) ||
        !Finite(j["value"])) {
        error = "a key needs a finite time and value";
        return false;
    }
    k.time = j["time"].get<float>();
    k.value = j["value"].get<float>();
    // Both tangents are optional, and one that is absent keeps the Keyframe default of 0.
    for (auto [field, slot] : {std::pair{"inTangent", &k.inTangent}, {"outTangent", &k.outTangent}})
        if (j.contains(field)) {
            if (!Finite(j[field])) {
                error = std::string("a key's ") + field + " must be a finite number";
                return false;
            }
            *slot = j[field].get<float>();
        }
    // Applies to the segment that starts at this key, so one curve can mix held, straight and
    // smooth stretches.
    if (j.contains("mode") && !ReadMode(j["mode"], k.mode)) {
        error = "a key's mode is constant, linear or hermite";
        return false;
    }
    return true;
}

// Only property and keys are required. A missing path or type keeps the ClipCurve default, which
// is the animator's own object and its Transform.
bool ReadCurve(const json& j, ClipCurve& c, std::string& error) {
    if (!j.is_object() || !j.contains("property") || !j["property"].is_string() ||
        j["property"].get_ref<const std::string&>().empty()) {
        error = "a curve needs a property";
        return false;
    }
    c.property = j["property"];
    if (j.contains("path")) {
        if (!j["path"].is_string()) {
            error = "a curve's path is text";
            return false;
        }
        c.path = j["path"];
    }
    if (j.contains("type")) {
        if (!j["type"].is_string() || j["type"].get_ref<const std::string&>().empty()) {
            error = "a curve's type is a class name";
            return false;
        }
        c.type = j["type"];
    }
    // With no mode given, keys are Hermite, and without tangents they ease in and out: between
    // values 0 and 1, a quarter of the way gives 0.15625, not 0.25.
    TangentMode mode = TangentMode::Hermite;
    if (j.contains("mode") && !ReadMode(j["mode"], mode)) {
        error = "a curve's mode is constant, linear or hermite";
        return false;
    }
    // AnimationCurve itself accepts an empty key list and evaluates to 0; in a clip file it is an
    // error instead.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        error = "the curve of '" + c.property + "' has no keys";
        return false;
    }
    std::vector<Keyframe> keys;
    for (const json& k : j["keys"]) {
        Keyframe key;
        if (!ReadKey(k, mode, key, error)) return false;
        keys.push_back(key);
    }
    // The constructor sorts, so the file may list keys in any order; of two keys at the same time,
    // the one listed later stays.
    c.curve = AnimationCurve(std::move(keys));
    return true;
}

// Time and function are required; each argument field is optional and keeps its AnimationEvent
// default when absent.
bool ReadEvent(const json& j, AnimationEvent& e, const AnimationClip::AssetLookup& lookup,
               std::string& error) {
    if (!j.is_object() || !j.contains("time") || !Finite(j["time"]) || !j.contains("function") ||
        !j["function"].is_string() || j["function"].get_ref<const std::string&>().empty()) {
        error = "an event needs a finite time and a function name";
        return false;
    }
    e.time = j["time"].get<float>();
    e.functionName = j["function"];
    if (j.contains("string")) {
        if (!j["string"].is_string()) {
            error = "an event's string is text";
            return false;
        }
        e.stringParameter = j["string"];
    }
    if (j.contains("float")) {
        if (!Finite(j["float"])) {
            error = "an event's float is a finite number";
            return false;
        }
        e.floatParameter = j["float"].get<float>();
    }
    if (j.contains("int")) {
        if (!j["int"].is_number_integer()) {
            error = "an event's int is a whole number";
            return false;
        }
        e.intParameter = j["int"].get<int32_t>();
    }
    if (j.contains("object")) {
        if (!j["object"].is_string()) {
            error = "an event's object is an asset name";
            return false;
        }
        const std::string& asset = j["object"].get_ref<const std::string&>();
        // Without a lookup function, any event that names an object fails just as an unknown asset
        // does. FromJson's default lookup is empty, so callers loading such clips must pass one.
        e.objectReferenceParameter = lookup ? lookup(asset) : nullptr;
        if (!e.objectReferenceParameter) {
            error = "the event object '" + asset + "' is not an asset of this bundle";
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text,
                                                       const std::string& name, std::string& error,
                                                       const AssetLookup& lookup) {
    // The last argument turns parse exceptions off; bad syntax comes back as a discarded value,
    // which the next line tests.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "an animation clip is a JSON object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->setName(name);
    if (doc.contains("wrapMode")) {
        static const std::pair<const char*, WrapMode> kModes[] = {
            {"Once", WrapMode::Once},
            {"Loop", WrapMode::Loop},
            {"PingPong", WrapMode::PingPong},
            {"ClampForever", WrapMode::ClampForever}};
        const json& w = doc["wrapMode"];
        // The is_string test guards the comparison, so a number or null falls through to the
        // error. Without a wrapMode entry the clip stays at Once.
        auto it = std::find_if(std::begin(kModes), std::end(kModes),
                               [&](auto& m) { return w.is_string() && w == m.first; });
        if (it == std::end(kModes)) {
            error = "wrapMode is Once, Loop, PingPong or ClampForever";
            return nullptr;
        }
        clip->wrapMode = it->second;
    }
    if (doc.contains("frameRate")) {
        if (!Finite(doc["frameRate"]) || doc["frameRate"].get<double>() <= 0) {
            error = "frameRate is a positive number";
            return nullptr;
        }
        clip->frameRate = doc["frameRate"].get<float>();
    }
    if (doc.contains("curves")) {
        if (!doc["curves"].is_array()) {
            error = "curves is a list";
            return nullptr;
        }
        for (const json& j : doc["curves"]) {
            ClipCurve c;
            if (!ReadCurve(j, c, error)) return nullptr;
            // Two entries with the same path, type and property do not add up: the later one
            // replaces the earlier.
            clip->SetCurve(c.path, c.type, c.property, std::move(c.curve));
        }
    }
    if (doc.contains("events")) {
        if (!doc["events"].is_array()) {
            error = "events is a list";
            return nullptr;
        }
        for (const json& j : doc["events"]) {
            AnimationEvent e;
            if (!ReadEvent(j, e, lookup, error)) return nullptr;
            clip->AddEvent(std::move(e));
        }
    }
    // Must follow the curves and events, since FitLength reads them. A given length is taken as it
    // stands, even if it is 0 or ends before the last key.
    if (doc.contains("length")) {
        if (!Finite(doc["length"]) || doc["length"].get<double>() < 0) {
            error = "length is a number of seconds, 0 or more";
            return nullptr;
        }
        clip->setLength(doc["length"].get<float>());
    } else {
        clip->FitLength();
    }
    return clip;
}

// Path, type and property together identify a curve, so a target never has two. Replacing keeps
// the curve's position in the list; a new target goes to the end.
void AnimationClip::SetCurve(const std::string& path, const std::string& type,
                             const std::string& property, AnimationCurve curve) {
    for (ClipCurve& c : m_curves)
        if (c.path == path && c.type == type && c.property == property) {
            c.curve = std::move(curve);
            return;
        }
    m_curves.push_back({path, type, property, std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // Inserts after events of equal time, so those keep the order they were added in: with events
    // at 1, 1 and 2, another at 1 lands third. The search relies on the list being sorted already.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    m_events.insert(at, std::move(e));
}

void AnimationClip::FitLength() {
    // Starting from the current length means this can only lengthen the clip: with length 0, a
    // last key at 1.5 and an event at 2 it becomes 2, while a length of 3 stays 3.
    float end = m_length;
    for (const ClipCurve& c : m_curves) end = std::max(end, c.curve.endTime());
    for (const AnimationEvent& e : m_events) end = std::max(end, e.time);
    m_length = end;
}

}  // namespace lumora::engine
