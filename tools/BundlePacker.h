#pragma once

#include <string>
#include <vector>

#include "tools/FileUtil.h"

namespace lumora::tools {

// Packs a folder into an asset bundle. Every file becomes an asset named after its file name
// without extension, typed by its extension (".png" Texture2D, ".wav"/".ogg" AudioClip,
// ".prefab[.json]" GameObject, ".mat[.json]" Material, ".scene[.json]" Scene, anything else
// TextAsset), stored at its relative path. Where the extension is not enough, a folder may hold
// "pack.json":
//   {"assets": {"file.bin": {"name": "Other", "type": "TextAsset"}},
//    "sprites": [{"name": "coin", "texture": "icons.png", "rect": [0, 0, 32, 32],
//                 "pivot": [0.5, 0.5], "pixelsPerUnit": 100}],
//    "ignore": ["notes.md"],
//    "synth": {"click.wav": {...a ToneSynth recipe...}}}
// (file names relative to that folder; "pack.json" itself is never packed). A "synth" entry
// packs the sound its recipe renders as if the WAV file were in the folder.
class BundlePacker {
public:
    static constexpr const char* kFolderManifest = "pack.json";

    // The bundle's bytes, plain (not scrambled); bundleName is its internal name.
    static Bytes Build(const fs::path& dir, const std::string& bundleName,
                       bool showProgress = false);
    // Build, scramble and write; the internal name is the file name without ".vxb", lower-cased.
    static void PackTo(const fs::path& dir, const fs::path& outFile);
    // The internal name a bundle file gets ("Global_UI.vxb" -> "global_ui").
    static std::string BundleNameFor(const fs::path& outFile);
    // The asset name of a file ("ui/HallPanel.prefab.json" -> "HallPanel").
    static std::string AssetNameFor(const std::string& relPath);
};

}  // namespace lumora::tools
