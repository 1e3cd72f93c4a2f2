// Opens a 20 MB bundle from memory and loads 1,000 small assets (800 texts, 200 16x16 PNG
// textures), against the least any loader must do in the same run: libzip opening the same
// bytes and inflating the same entries, with the PNGs decoded by libpng.
#include <png.h>
#include <zip.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Texture2D.h"
#include "engine/log/Console.h"
#include "support/Bench.h"

using namespace lumora::engine;

namespace {

// The three lists run in parallel: index i gives an asset's name, its zip entry and whether to
// decode it as PNG. The filler blobs are left out of them, so neither side of the benchmark reads
// those.
struct Fixture {
    std::vector<uint8_t> bytes;
    std::vector<std::string> names, entries;
    std::vector<bool> isPng;
};

// Builds the bundle both sides read. The fixed seed repeats the same random sequence, which keeps
// results comparable between runs.
Fixture MakeBundle() {
    Fixture f;
    AssetBundleWriter w("bench");
    std::mt19937 rng(7);
    for (int i = 0; i < 1000; ++i) {
        // Every fifth asset is a texture: 200 of the 1,000, leaving 800 texts.
        const bool png = i % 5 == 0;
        std::string name = "asset" + std::to_string(i);
        std::string entry = png ? "tex/" + name + ".png" : "text/" + name + ".txt";
        if (png) {
            Texture2D t(16, 16);
            for (int p = 0; p < 256; ++p)
                t.SetPixel32(p % 16, p / 16, {uint8_t(rng()), uint8_t(i), 0, 255});
            w.AddFile(name, "Texture2D", entry, t.EncodeToPNG());
        } else {
            // Whole lines are added until the text reaches 1,024 bytes, so it usually ends
            // slightly above that.
            std::string text;
            while (text.size() < 1024)
                text +=
                    "local v" + std::to_string(rng() % 1000) + " = " + std::to_string(rng()) + "\n";
            w.AddFile(name, "TextAsset", entry, std::string_view(text));
        }
        f.names.push_back(name);
        f.entries.push_back(entry);
        f.isPng.push_back(png);
    }
    // Incompressible filler (stored, like packed audio) to bring the bundle to 20 MB.
    for (int i = 0; i < 19; ++i) {
        // One MiB each, so the 19 blobs make up nearly all of the bundle's size.
        std::vector<uint8_t> blob(1 << 20);
        for (auto& b : blob) b = static_cast<uint8_t>(rng());
        w.AddFile("blob" + std::to_string(i), "TextAsset", "blob/" + std::to_string(i) + ".ogg",
                  std::move(blob));
    }
    std::string error;
    f.bytes = w.Build(error);
    if (f.bytes.empty()) std::fprintf(stderr, "build failed: %s\n", error.c_str());
    return f;
}

// The baseline: opens the archive, then inflates each listed entry and decodes the PNGs. One byte
// per entry goes into the returned sum so that the work has a visible result.
size_t RawZip(const Fixture& f) {
    size_t sink = 0;
    zip_error_t err;
    // The 0 tells libzip not to free the buffer. It still belongs to the fixture and must outlive
    // the archive.
    zip_source_t* src = zip_source_buffer_create(f.bytes.data(), f.bytes.size(), 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
    std::vector<uint8_t> buf;
    for (size_t i = 0; i < f.entries.size(); ++i) {
        zip_stat_t st;
        zip_stat(za, f.entries[i].c_str(), 0, &st);
        // The buffer is reused between entries, so it seldom has to allocate again.
        buf.resize(st.size);
        zip_file_t* zf = zip_fopen(za, f.entries[i].c_str(), 0);
        zip_fread(zf, buf.data(), buf.size());
        zip_fclose(zf);
        if (f.isPng[i]) {
            png_image img;
            std::memset(&img, 0, sizeof img);
            // libpng's simplified API needs a zeroed struct with the version set before the read
            // begins.
            img.version = PNG_IMAGE_VERSION;
            png_image_begin_read_from_memory(&img, buf.data(), buf.size());
            img.format = PNG_FORMAT_RGBA;
            // The size is known only after the header is read and the format chosen: 16 x 16
            // pixels of 4 bytes make 1,024 bytes.
            std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
            png_image_finish_read(&img, nullptr, px.data(), 0, nullptr);
            sink += px[0];
        } else {
            sink += buf[0];
        }
    }
    zip_close(za);
    return sink;
}

// The measured side. With loadAssets false it times opening and unloading alone; with true it adds
// 1 to the sum for each asset that loads.
size_t Bundle(Fixture& f, bool loadAssets) {
    size_t sink = 0;
    auto b = AssetBundle::LoadFromMemory(f.bytes.data(), f.bytes.size());
    if (!b) return 0;
    if (loadAssets)
        for (const std::string& n : f.names) sink += b->LoadAsset(n) != nullptr;
    b->Unload(true);
    return sink;
}

}  // namespace

int main() {
    Debug::console().SetPrintEnabled(false);
    Fixture f = MakeBundle();
    std::printf("bundle: %.1f MB, %zu small assets\n", f.bytes.size() / 1e6, f.names.size());
    // Collects a result from every timed lambda and is printed at the end, so the compiler cannot
    // drop the work as unused.
    size_t sink = 0;
    constexpr int kRuns = 7;
    // Both sides start from bytes in memory; LoadFromMemory(pointer) includes one 20 MB copy.
    const double tCopy = bench::Best(kRuns, [&] {
        // Timed separately because RawZip reads the fixture's bytes in place, while LoadFromMemory
        // copies them first.
        std::vector<uint8_t> c(f.bytes);
        sink += c[c.size() / 2];
    });
    const double tRaw = bench::Best(kRuns, [&] { sink += RawZip(f); });
    const double tRawOpen = bench::Best(kRuns, [&] {
        // This copy is inside the timing, which makes the result directly comparable with tOpen.
        std::vector<uint8_t> c(f.bytes);
        zip_error_t err;
        zip_source_t* src = zip_source_buffer_create(c.data(), c.size(), 0, &err);
        zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
        sink += static_cast<size_t>(zip_get_num_entries(za, 0));
        zip_close(za);
    });
    const double tOpen = bench::Best(kRuns, [&] { sink += Bundle(f, false); });
    const double tAll = bench::Best(kRuns, [&] { sink += Bundle(f, true); });
    std::printf("20 MB copy              %8.2f ms\n", tCopy * 1e3);
    std::printf("libzip + libpng         %8.2f ms\n", tRaw * 1e3);
    std::printf("copy + zip_open         %8.2f ms\n", tRawOpen * 1e3);
    std::printf("LoadFromMemory          %8.2f ms\n", tOpen * 1e3);
    std::printf("LoadFromMemory + 1000   %8.2f ms\n", tAll * 1e3);
    std::printf("(checksum %zu)\n", sink);
    // The copy is added to the baseline so that both sides pay for it. For example, 30 ms against
    // 15 + 5 ms gives 1.5, just within the goal.
    const double ratio = tAll / (tRaw + tCopy);
    bench::Goal("assets_open_and_load_1000_vs_raw_libzip", ratio, "x", bench::Rel::AtMost, 1.5);
    // Opening adds the manifest (1,019 records) to what libzip reads of the central directory.
    const double open = tOpen / tRawOpen;
    bench::Goal("assets_open_20mb_vs_raw_zip_open", open, "x", bench::Rel::AtMost, 2.0);
    return 0;
}
