/*
 * Builds bundles in memory and checks the resulting archive: identical bytes for identical input,
 * refusal of broken input, and the compression method chosen per entry. Mistakes made while adding
 * entries surface in Build, which returns no bytes and fills in the error text. Results are read
 * back through AssetBundle, ZipReader or libzip itself, depending on how deep the check has to
 * look.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <random>

#include "AssetFixtures.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/ZipReader.h"

namespace lumora::engine::test {

TEST(AssetBundleWriter, SameInputsGiveSameBytesWhateverTheOrder) {
    // Both writers need the same bundle name, so that the order of the AddFile calls is the only
    // difference between them.
    AssetBundleWriter a("order"), b("order");
    a.AddFile("x", "TextAsset", "b/x.txt", std::string_view("x"));
    a.AddFile("y", "TextAsset", "a/y.txt", std::string_view("y"));
    b.AddFile("y", "TextAsset", "a/y.txt", std::string_view("y"));
    b.AddFile("x", "TextAsset", "b/x.txt", std::string_view("x"));
    std::string e1, e2;
    auto ba = a.Build(e1), bb = b.Build(e2);
    ASSERT_FALSE(ba.empty()) << e1;
    EXPECT_EQ(ba, bb);

    std::string error;
    auto zip = ZipReader::Open(ba.data(), ba.size(), error);
    ASSERT_TRUE(zip) << error;
    EXPECT_EQ(zip->EntryNames(), (std::vector<std::string>{"a/y.txt", "b/x.txt", "manifest.json"}));

    // Fixed timestamps: no build time leaks into the archive. Check every central directory
    // record (signature PK\1\2; time at +12, date at +14).
    int records = 0;
    // The bound keeps i + 15, the highest byte read below, inside the buffer.
    for (size_t i = 0; i + 16 <= ba.size(); ++i) {
        if (ba[i] != 'P' || ba[i + 1] != 'K' || ba[i + 2] != 1 || ba[i + 3] != 2) continue;
        ++records;
        EXPECT_EQ(ba[i + 12] | ba[i + 13] << 8, 0);
        // ZIP stores the date as two little-endian bytes: years since 1980 from bit 9, the month
        // from bit 5, then the day. 1 January 2020 is 40 * 512 + 32 + 1 = 20513.
        EXPECT_EQ(ba[i + 14] | ba[i + 15] << 8, ((2020 - 1980) << 9) | (1 << 5) | 1);
    }
    // Two files plus the manifest. Without this count, a scan that matched nothing would pass.
    EXPECT_EQ(records, 3);
}

TEST(AssetBundleWriter, RefusesBrokenInput) {
    struct Case {
        const char* what;
        void (*fill)(AssetBundleWriter&);
        const char* errorPart;
    } cases[] = {
        {"missing entry", [](AssetBundleWriter& w) { w.AddAsset("a", "TextAsset", "nowhere.txt"); },
         "missing entry"},
        {"unknown type",
         [](AssetBundleWriter& w) { w.AddFile("a", "Mesh", "a.bin", std::string_view("1")); },
         "unknown type"},
        {"twice",
         [](AssetBundleWriter& w) {
             w.AddFile("a", "TextAsset", "a.txt", std::string_view("1"));
             // Same name and same type again, so the clash is in the asset list; pointing at an
             // existing entry is otherwise allowed.
             w.AddAsset("a", "TextAsset", "a.txt");
         },
         "named twice"},
        {"reserved",
         [](AssetBundleWriter& w) { w.AddEntry("manifest.json", std::string_view("{}")); },
         "manifest.json"},
    };
    for (const Case& c : cases) {
        AssetBundleWriter w("broken");
        c.fill(w);
        std::string error;
        EXPECT_TRUE(w.Build(error).empty()) << c.what;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AssetBundleWriter, SameNameDifferentTypesIsFine) {
    AssetBundleWriter w("pair");
    // An asset is identified by name and type together, and here both assets draw on the one entry
    // icon.png.
    w.AddFile("icon", "Texture2D", "icon.png", MakePng(4, 4));
    w.AddSprite("icon", "icon.png");
    std::string error;
    auto bytes = w.Build(error);
    ASSERT_FALSE(bytes.empty()) << error;
    auto b = AssetBundle::LoadFromMemory(std::move(bytes));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->LoadAsset("icon", "Sprite"));
    EXPECT_TRUE(b->LoadAsset("icon", "Texture2D"));
    b->Unload(true);
}

// Deflate only where it pays: what hardly shrinks is stored, so readers copy it out rather than
// inflating it; either way the entry reads back whole.
TEST(AssetBundleWriter, StoresWhatDeflateHardlyShrinks) {
    // The fixed seed gives the same noise on each run, so the store or deflate decision cannot
    // change between runs.
    std::mt19937 rng(7);
    std::string noise(64 * 1024, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    const std::string text(64 * 1024, 'a');
    // image.png holds the same repetitive text that is deflated as text.txt, yet it must be
    // stored: for such a name the entry's extension decides, not how well its bytes shrink.
    const struct {
        const char* entry;
        const std::string* bytes;
        zip_uint16_t method;
    } cases[] = {
        {"noise.bin", &noise, ZIP_CM_STORE},
        {"text.txt", &text, ZIP_CM_DEFLATE},
        {"image.png", &text, ZIP_CM_STORE},
    };
    AssetBundleWriter w("mixed");
    for (const auto& c : cases)
        w.AddEntry(c.entry, std::vector<uint8_t>(c.bytes->begin(), c.bytes->end()));
    std::string error;
    auto built = w.Build(error);
    ASSERT_FALSE(built.empty()) << error;

    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 tells libzip not to free the buffer. It still belongs to built, which must outlive the
    // archive handle.
    zip_source_t* src = zip_source_buffer_create(built.data(), built.size(), 0, &zerr);
    zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &zerr);
    ASSERT_NE(za, nullptr);
    for (const auto& c : cases) {
        zip_stat_t st;
        ASSERT_EQ(zip_stat(za, c.entry, 0, &st), 0) << c.entry;
        // ZipReader returns the unpacked bytes, so the method is read from the archive through
        // libzip.
        EXPECT_EQ(st.comp_method, c.method) << c.entry;
    }
    zip_close(za);
    auto zip = ZipReader::Open(built.data(), built.size(), error);
    ASSERT_TRUE(zip) << error;
    for (const auto& c : cases) {
        auto bytes = zip->Read(c.entry, error);
        ASSERT_TRUE(bytes) << c.entry << error;
        // Compares whole contents, including the zero bytes in the noise, for stored and deflated
        // entries alike.
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *c.bytes) << c.entry;
    }
}

}  // namespace lumora::engine::test
