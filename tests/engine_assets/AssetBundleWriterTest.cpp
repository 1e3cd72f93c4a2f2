#include <gtest/gtest.h>

#include "AssetFixtures.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/ZipReader.h"

namespace lumora::engine::test {

TEST(AssetBundleWriter, SameInputsGiveSameBytesWhateverTheOrder) {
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
    for (size_t i = 0; i + 16 <= ba.size(); ++i) {
        if (ba[i] != 'P' || ba[i + 1] != 'K' || ba[i + 2] != 1 || ba[i + 3] != 2) continue;
        ++records;
        EXPECT_EQ(ba[i + 12] | ba[i + 13] << 8, 0);
        EXPECT_EQ(ba[i + 14] | ba[i + 15] << 8, ((2020 - 1980) << 9) | (1 << 5) | 1);
    }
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

}  // namespace lumora::engine::test
