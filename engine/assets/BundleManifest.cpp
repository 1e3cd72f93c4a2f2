/*
 * Reads a bundle's manifest from JSON into AssetRecords and writes it back. Parse treats faults at
 * two levels: a broken document fails as a whole with an error, while a broken record is skipped
 * with a warning and the rest still load. Serialize writes the sprite fields only where they
 * matter, and Parse fills what is left out from the defaults of AssetRecord. Two helpers tell
 * which type names are valid and which type a file name suggests.
 */
#include "engine/assets/BundleManifest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace lumora::engine {

using nlohmann::json;

namespace {
// Parse skips records of a type not listed here, so a new asset type has to be added before
// manifests can name it.
constexpr std::string_view kTypes[] = {"GameObject", "Texture2D",     "Sprite",
                                       "AudioClip",  "Material",      "TextAsset",
                                       "Scene",      "AnimationClip", "AnimatorController"};

// Compares from the back, ignoring case. The length test keeps the walk inside the longer text,
// and the casts are needed because tolower is undefined for negative char values.
bool EndsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// Floats are written at float precision, so 0.1f reads back as 0.1 rather than 0.10000000149.
double Short(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
    return std::strtod(buf, nullptr);
}

template <size_t N>
json FloatList(const std::array<float, N>& a) {
    json j = json::array();
    for (float f : a) j.push_back(Short(f));
    return j;
}

// On failure some elements may already be overwritten; Parse drops the whole record then, so they
// are not used.
template <size_t N>
bool ReadFloats(const json& j, std::array<float, N>& out) {
    if (!j.is_array() || j.size() != N) return false;
    for (size_t i = 0; i < N; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

// Exact and case-sensitive, unlike the file endings below: "sprite" is not known.
bool IsKnownAssetType(std::string_view type) {
    return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// Ignores case, so "bg.PNG" gives Texture2D. A plain ".json" matches none of the double endings
// and becomes a TextAsset. Sprite is never returned, so a sprite record has to get its type
// elsewhere.
std::string AssetTypeForEntry(std::string_view entry) {
    if (EndsWith(entry, ".png")) return "Texture2D";
    if (EndsWith(entry, ".wav") || EndsWith(entry, ".ogg")) return "AudioClip";
    if (EndsWith(entry, ".prefab") || EndsWith(entry, ".prefab.json")) return "GameObject";
    if (EndsWith(entry, ".mat") || EndsWith(entry, ".mat.json")) return "Material";
    if (EndsWith(entry, ".scene") || EndsWith(entry, ".scene.json")) return "Scene";
    if (EndsWith(entry, ".anim.json")) return "AnimationClip";
    if (EndsWith(entry, ".controller.json")) return "AnimatorController";
    return "TextAsset";
}

std::optional<BundleManifest> BundleManifest::Parse(std::string_view text, std::string& error,
                                                    std::vector<std::string>* warnings) {
    // The last argument turns exceptions off; bad text comes back as a discarded value instead.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "manifest.json is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("bundle") || !doc["bundle"].is_string() ||
        doc["bundle"].get_ref<const std::string&>().empty()) {
        error = "manifest.json has no bundle name";
        return std::nullopt;
    }
    // A missing version is accepted. With kVersion at 1, version 2 is refused, as is 1.0, which
    // JSON reads as a float.
    if (doc.contains("version") &&
        (!doc["version"].is_number_integer() || doc["version"].get<int64_t>() > kVersion)) {
        error = "manifest.json has an unsupported version";
        return std::nullopt;
    }
    BundleManifest m;
    m.bundleName = doc["bundle"].get<std::string>();
    auto warn = [&](std::string w) {
        if (warnings) warnings->push_back(std::move(w));
    };
    auto it = doc.find("assets");
    // No asset list means a valid bundle without assets, not an error.
    if (it == doc.end()) return m;
    if (!it->is_array()) {
        error = "manifest.json: \"assets\" is not a list";
        return std::nullopt;
    }
    size_t i = 0;
    for (const json& a : *it) {
        // Counts skipped records too, so the number in a warning is the record's position in the
        // list, starting at 0.
        std::string where = "manifest.json: asset " + std::to_string(i++);
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() ||
            !a.contains("type") || !a["type"].is_string() || !a.contains("entry") ||
            !a["entry"].is_string()) {
            warn(where + " needs a text name, type and entry");
            continue;
        }
        AssetRecord r;
        r.name = a["name"].get<std::string>();
        r.type = a["type"].get<std::string>();
        r.entry = a["entry"].get<std::string>();
        if (r.name.empty()) {
            warn(where + " has an empty name");
            continue;
        }
        if (!IsKnownAssetType(r.type)) {
            warn(where + " '" + r.name + "' has the unknown type '" + r.type + "'");
            continue;
        }
        // The optional fields are checked for records of any type. The first bad one turns ok
        // false and the later ones are not looked at; absent ones keep their defaults.
        bool ok = true;
        if (a.contains("rect"))
            ok = ReadFloats(a["rect"], r.rect) && r.rect[2] >= 0 && r.rect[3] >= 0;
        if (ok && a.contains("pivot")) ok = ReadFloats(a["pivot"], r.pivot);
        if (ok && a.contains("pixelsPerUnit")) {
            ok = a["pixelsPerUnit"].is_number() && a["pixelsPerUnit"].get<float>() > 0;
            if (ok) r.pixelsPerUnit = a["pixelsPerUnit"].get<float>();
        }
        if (ok && a.contains("border"))
            ok = ReadFloats(a["border"], r.border) && r.border[0] >= 0 && r.border[1] >= 0 &&
                 r.border[2] >= 0 && r.border[3] >= 0;
        // The untrimmed image must hold the rect at its offset, so the rect has to be read first.
        // A 20 x 10 rect with trim [5, 3, 30, 16] passes, since 30 >= 25 and 16 >= 13; a width of
        // 24 would fail.
        if (ok && a.contains("trim"))
            ok = ReadFloats(a["trim"], r.trim) && r.trim[0] >= 0 && r.trim[1] >= 0 &&
                 r.trim[2] >= r.trim[0] + r.rect[2] && r.trim[3] >= r.trim[1] + r.rect[3];
        if (!ok) {
            warn(where + " '" + r.name + "' has a bad rect, pivot, pixelsPerUnit, border or trim");
            continue;
        }
        m.assets.push_back(std::move(r));
    }
    return m;
}

std::string BundleManifest::Serialize() const {
    json assetsJson = json::array();
    for (const AssetRecord& r : assets) {
        json a = {{"name", r.name}, {"type", r.type}, {"entry", r.entry}};
        // Records of other types lose any rect, pivot, border or trim they carry.
        if (r.type == "Sprite") {
            a["rect"] = FloatList(r.rect);
            a["pivot"] = FloatList(r.pivot);
            a["pixelsPerUnit"] = Short(r.pixelsPerUnit);
            if (r.border != std::array<float, 4>{0, 0, 0, 0}) a["border"] = FloatList(r.border);
            // An all-zero trim must stay out of the file: Parse would reject it for a rect with
            // any size, as 0 is less than the rect's width or height.
            if (r.trim[2] > 0) a["trim"] = FloatList(r.trim);
        }
        assetsJson.push_back(std::move(a));
    }
    json doc = {{"bundle", bundleName}, {"version", kVersion}, {"assets", std::move(assetsJson)}};
    return doc.dump(1, '\t');
}

}  // namespace lumora::engine
