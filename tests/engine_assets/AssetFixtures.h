#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture2D.h"

namespace lumora::engine::test {

// A w x h PNG whose pixel (x, y) is (x, y, 7, 255): every pixel tells where it came from.
inline std::vector<uint8_t> MakePng(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel32(x, y, {uint8_t(x), uint8_t(y), 7, 255});
    return t.EncodeToPNG();
}

// `frames` frames of a sine at 440 Hz.
inline std::vector<float> Tone(int frames, int channels, int frequency) {
    std::vector<float> v(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            v[size_t(i) * channels + c] = 0.5f * std::sin(6.2831853f * 440.f * i / frequency);
    return v;
}

inline std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// A bundle with one asset of every data type.
inline std::vector<uint8_t> SampleBundle(const std::string& name = "sample") {
    AssetBundleWriter w(name);
    w.AddFile("bg", "Texture2D", "textures/bg.png", MakePng(8, 4));
    w.AddEntry("atlas/icons.png", MakePng(64, 32));
    w.AddSprite("coin.png", "atlas/icons.png", {0, 0, 32, 32}, {0.5f, 0.5f});
    w.AddSprite("gem", "atlas/icons.png", {32, 0, 32, 16}, {0, 1});
    w.AddFile("click", "AudioClip", "audio/click.wav",
              AudioClip::EncodeWav(Tone(4410, 2, 44100), 2, 44100));
    w.AddFile("Game", "TextAsset", "lua/Logic/Game.lua", std::string_view("Game = {}\n"));
    w.AddFile("glow", "Material", "materials/glow.mat.json",
              std::string_view(
                  R"({"shader":"UI/Glow","floats":{"_Power":2.5},"vectors":{"_Offset":[1,2,3,4]},
                                 "colors":{"_Color":[1,0,0]},"textures":{"_MainTex":"bg"}})"));
    std::string error;
    return w.Build(error);
}

}  // namespace lumora::engine::test

#include <zip.h>

#include <utility>

namespace lumora::engine::test {

// A zip made by hand, for archives the writer would refuse to make. Entries are stored, so
// their bytes can be found and damaged in the output.
inline std::vector<uint8_t> RawZip(
    const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t err;
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_source_keep(out);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    for (const auto& [name, data] : entries) {
        zip_source_t* s = zip_source_buffer(za, data.data(), data.size(), 0);
        zip_int64_t i = zip_file_add(za, name.c_str(), s, 0);
        zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
    }
    zip_close(za);
    zip_stat_t st;
    zip_source_stat(out, &st);
    std::vector<uint8_t> bytes(st.size);
    zip_source_open(out);
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    zip_source_free(out);
    return bytes;
}

inline std::string Manifest(const std::string& assetsJson) {
    return R"({"bundle":"bad","version":1,"assets":)" + assetsJson + "}";
}

}  // namespace lumora::engine::test
