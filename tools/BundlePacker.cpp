/*
 * Packs a folder tree into an asset bundle, guided by optional per-folder manifests. Build first
 * reads all manifests into rules keyed by folder, then adds the files under the names and types
 * those rules give, and finally adds the synthesised sounds and sprites the manifests declare. The
 * sorted file list is shared by all three steps: it drives the packing and later answers whether a
 * file exists. PackTo wraps Build with the naming, scrambling and writing of the output file.
 */
#include "tools/BundlePacker.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "content/Scrambler.h"
#include "engine/assets/AssetBundleWriter.h"
#include "tools/Progress.h"
#include "tools/ToneSynth.h"
#include "tools/ToolError.h"

namespace lumora::tools {

namespace {

using nlohmann::json;

// Keeps the trailing slash and gives "" for the top folder, so Dir(rel) + Base(rel) is always rel
// again and a manifest's file names can simply be appended.
std::string Dir(const std::string& rel) {
    auto slash = rel.rfind('/');
    return slash == std::string::npos ? "" : rel.substr(0, slash + 1);
}

std::string Base(const std::string& rel) {
    auto slash = rel.rfind('/');
    return slash == std::string::npos ? rel : rel.substr(slash + 1);
}

// A null value, which is what an absent key is passed as, gives four zeros. Anything else must be
// exactly four numbers.
std::array<float, 4> Rect(const json& j, const std::string& where) {
    std::array<float, 4> r{0, 0, 0, 0};
    if (j.is_null()) return r;
    if (!j.is_array() || j.size() != 4)
        throw ToolError(where + ": rect must be [x, y, width, height]");
    for (std::size_t i = 0; i < 4; ++i) {
        if (!j[i].is_number()) throw ToolError(where + ": rect must hold numbers");
        r[i] = j[i].get<float>();
    }
    return r;
}

// Null gives the centre; otherwise exactly two numbers are required, with no range check.
std::array<float, 2> Pivot(const json& j, const std::string& where) {
    std::array<float, 2> p{0.5f, 0.5f};
    if (j.is_null()) return p;
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw ToolError(where + ": pivot must be [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

// One folder's manifest. An empty name or type in `assets` means the default derived from the path
// stays.
struct FolderRules {
    std::map<std::string, std::pair<std::string, std::string>> assets;  // file -> name, type
    std::set<std::string> ignore;
    json sprites = json::array();
    json synth = json::object();  // file -> recipe
};

// Checks the outer shape of each section and leaves absent ones empty. The contents of "sprites"
// and "synth" are checked later in Build, where the file list is at hand.
FolderRules ReadRules(const fs::path& file, const std::string& where) {
    FolderRules rules;
    json j = json::parse(ReadText(file), nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw ToolError(where + " is not a JSON object");
    if (auto a = j.find("assets"); a != j.end()) {
        if (!a->is_object()) throw ToolError(where + ": \"assets\" must be an object");
        for (auto& [asset, rule] : a->items()) {
            if (!rule.is_object())
                throw ToolError(where + ": the rule of " + asset + " must be an object");
            rules.assets[asset] = {rule.value("name", std::string()),
                                   rule.value("type", std::string())};
        }
    }
    if (auto i = j.find("ignore"); i != j.end()) {
        if (!i->is_array()) throw ToolError(where + ": \"ignore\" must be a list");
        for (auto& f : *i) {
            if (!f.is_string()) throw ToolError(where + ": \"ignore\" must list file names");
            rules.ignore.insert(f.get<std::string>());
        }
    }
    if (auto s = j.find("sprites"); s != j.end()) {
        if (!s->is_array()) throw ToolError(where + ": \"sprites\" must be a list");
        rules.sprites = *s;
    }
    if (auto s = j.find("synth"); s != j.end()) {
        if (!s->is_object()) throw ToolError(where + ": \"synth\" must be an object");
        rules.synth = *s;
    }
    return rules;
}

}  // namespace

std::string BundlePacker::AssetNameFor(const std::string& relPath) {
    std::string base = Base(relPath);
    // Double extensions go first, because cutting at the last dot would turn "door.anim.json" into
    // "door.anim" instead of "door".
    for (const char* ext :
         {".prefab.json", ".mat.json", ".scene.json", ".anim.json", ".controller.json"})
        if (EndsWith(base, ext))
            return base.substr(0, base.size() - std::char_traits<char>::length(ext));
    // A leading dot does not start an extension, so ".config" keeps its whole name, while
    // "notes.v2.txt" becomes "notes.v2".
    auto dot = base.rfind('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

std::string BundlePacker::BundleNameFor(const fs::path& outFile) {
    // Lower-casing comes before the suffix test, so ".VXB" is removed as well.
    std::string name = ToLower(outFile.filename().string());
    if (EndsWith(name, ".vxb")) name.resize(name.size() - 4);
    return name;
}

Bytes BundlePacker::Build(const fs::path& dir, const std::string& bundleName, bool showProgress) {
    const auto files = ListFiles(dir);
    // Manifests are read in a pass of their own, since a file may be listed before the manifest
    // that governs it.
    std::map<std::string, FolderRules> rules;  // folder ("" or "a/b/") -> rules
    for (const auto& rel : files)
        if (Base(rel) == kFolderManifest)
            rules[Dir(rel)] = ReadRules(dir / rel, (dir / rel).string());

    engine::AssetBundleWriter writer(bundleName);
    Progress progress("pack " + bundleName, showProgress ? files.size() : 0, showProgress);
    for (const auto& rel : files) {
        // Steps for skipped files too, because the total given to Progress counts every file.
        progress.Step(rel);
        const std::string folder = Dir(rel), base = Base(rel);
        if (base == kFolderManifest) continue;
        // The type is looked up by the lower-cased path, so "A.PNG" is typed like "a.png"; the
        // name keeps its case.
        std::string name = AssetNameFor(rel), type = engine::AssetTypeForEntry(ToLower(rel));
        // The lookup is for the exact folder: rules in "ui/" do not reach files in "ui/icons/".
        if (auto r = rules.find(folder); r != rules.end()) {
            if (r->second.ignore.count(base)) continue;
            if (auto a = r->second.assets.find(base); a != r->second.assets.end()) {
                if (!a->second.first.empty()) name = a->second.first;
                if (!a->second.second.empty()) type = a->second.second;
            }
        }
        // Mainly guards against a mistyped "type" in a manifest, as this runs after the overrides.
        if (!engine::IsKnownAssetType(type))
            throw ToolError((dir / rel).string() + ": unknown asset type '" + type + "'");
        writer.AddFile(name, type, rel, ReadFile(dir / rel));
    }
    for (const auto& [folder, r] : rules) {
        const std::string where = (dir / (folder + kFolderManifest)).string();
        // Synthesised sounds take their name and type from the path alone; the "assets" and
        // "ignore" rules are applied only to listed files.
        for (const auto& [file, recipe] : r.synth.items()) {
            const std::string rel = folder + file;
            if (ToLower(fs::path(file).extension().string()) != ".wav" ||
                file.find('/') != std::string::npos)
                throw ToolError(where + ": a synthesised sound is a .wav in the folder: " + file);
            // The binary search needs `files` in ascending order. A sound that also exists as a
            // file is refused, as both would be added under the same path.
            if (std::binary_search(files.begin(), files.end(), rel))
                throw ToolError(where + ": " + file + " is both a file and a synthesised sound");
            writer.AddFile(AssetNameFor(rel), engine::AssetTypeForEntry(ToLower(rel)), rel,
                           ToneSynth::Render(recipe, where + " " + file));
        }
        for (const auto& s : r.sprites) {
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string() ||
                !s.contains("texture") || !s["texture"].is_string())
                throw ToolError(where + ": every sprite needs a name and a texture");
            // The texture is relative to the manifest's folder and may lie deeper: "icons/a.png"
            // in the manifest of "ui/" means "ui/icons/a.png". It must be a listed file, so a
            // misspelt name stops the build here.
            const std::string texture = folder + s["texture"].get<std::string>();
            if (!std::binary_search(files.begin(), files.end(), texture))
                throw ToolError(where + ": sprite " + s["name"].get<std::string>() +
                                " names the missing texture " + texture);
            float ppu = 100.f;
            if (s.contains("pixelsPerUnit")) {
                if (!s["pixelsPerUnit"].is_number() || s["pixelsPerUnit"].get<float>() <= 0)
                    throw ToolError(where + ": pixelsPerUnit must be a positive number");
                ppu = s["pixelsPerUnit"].get<float>();
            }
            // Absent keys arrive as null, which Rect and Pivot turn into their defaults.
            writer.AddSprite(s["name"].get<std::string>(), texture,
                             Rect(s.value("rect", json()), where),
                             Pivot(s.value("pivot", json()), where), ppu);
        }
    }
    std::string error;
    Bytes bytes = writer.Build(error);
    // An empty result means the writer failed and put the reason in `error`.
    if (bytes.empty()) throw ToolError(dir.string() + ": " + error);
    return bytes;
}

// Scrambling changes the bytes in place, so it must follow Build and precede the write.
void BundlePacker::PackTo(const fs::path& dir, const fs::path& outFile) {
    Bytes bytes = Build(dir, BundleNameFor(outFile), true);
    Scrambler::EncodeInPlace(bytes);
    WriteFile(outFile, bytes);
}

}  // namespace lumora::tools
