/*
 * Feeds damaged or wrong data to the bundle loader and checks both the result and the logged
 * reason. The first test covers archives that must not open at all. The second opens one good
 * archive whose manifest mixes sound and broken records: some are dropped while opening, others
 * stay listed and fail only when they are loaded. Both are driven by tables that pair each input
 * with a piece of the expected message.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AssetFixtures.h"
#include "ConsoleRecorder.h"
#include "engine/assets/AssetBundle.h"

namespace lumora::engine::test {

// Archives that are not bundles: nothing opens, one clear error says why.
TEST(BadInput, BrokenArchivesOpenNothing) {
    std::vector<uint8_t> good = SampleBundle("whole");
    // A zip keeps its central directory at the end, so the first half of the file has lost the
    // index of its entries.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    // Here the directory survives, but the first entry has lost its signature and the recorded
    // offsets are all 10 bytes too large.
    std::vector<uint8_t> tail(good.begin() + 10, good.end());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* errorPart;
    } cases[] = {
        {"empty", {}, "empty data"},
        {"not a zip", Bytes("hello, this is no archive at all"), "not a readable zip"},
        {"truncated", truncated, "not a readable zip"},
        {"head cut off", tail, "not a readable zip"},
        {"no manifest", RawZip({{"a.txt", "a"}}), "no readable manifest.json"},
        {"manifest not json", RawZip({{"manifest.json", "{\"bundle\": "}}), "not valid JSON"},
        {"manifest without name", RawZip({{"manifest.json", "{\"assets\": []}"}}),
         "no bundle name"},
        {"assets not a list", RawZip({{"manifest.json", "{\"bundle\":\"x\",\"assets\":{}}"}}),
         "not a list"},
        {"future version", RawZip({{"manifest.json", "{\"bundle\":\"x\",\"version\":9}"}}),
         "unsupported version"},
    };
    for (Case& c : cases) {
        // Each case gets its own recorder, so a message from one case cannot satisfy the next.
        ConsoleRecorder log;
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes)) << c.what;
        std::string text = log.Take();
        EXPECT_NE(text.find(std::string("Error: ")), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find(c.errorPart), std::string::npos) << c.what << ": " << text;
    }
}

// Bad assets inside a good archive: that asset is empty and reported, the others still load.
TEST(BadInput, BrokenAssetsLoadNothingAndSpareTheRest) {
    // MakePng runs twice, which works because equal sizes give equal bytes. The first temporary
    // lives until the end of the full declaration, so its data pointer stays valid while the
    // string copies from it.
    std::string png(reinterpret_cast<const char*>(MakePng(4, 4).data()), MakePng(4, 4).size());
    std::string damaged = png;
    // The flip happens before the archive is made, so the zip checksum matches the damaged bytes.
    // The entry reads back without complaint and the failure has to come from decoding the PNG.
    damaged[damaged.size() / 2] ^= 0x55;
    std::vector<uint8_t> bytes = RawZip({
        {"manifest.json", Manifest(R"([
            {"name":"ok","type":"TextAsset","entry":"ok.txt"},
            {"name":"gone","type":"TextAsset","entry":"gone.txt"},
            {"name":"mesh","type":"Mesh","entry":"ok.txt"},
            {"name":"noentry","type":"TextAsset"},
            {"name":"notpng","type":"Texture2D","entry":"ok.txt"},
            {"name":"damagedpng","type":"Texture2D","entry":"damaged.png"},
            {"name":"notaudio","type":"AudioClip","entry":"ok.txt"},
            {"name":"farsprite","type":"Sprite","entry":"good.png","rect":[2,2,4,4]},
            {"name":"badrect","type":"Sprite","entry":"good.png","rect":"wide"},
            {"name":"badmat","type":"Material","entry":"badmat.json"},
            {"name":"mattex","type":"Material","entry":"mattex.json"},
            {"name":"matjson","type":"Material","entry":"ok.txt"}])")},
        {"ok.txt", "fine"},
        {"good.png", png},
        {"damaged.png", damaged},
        {"badmat.json", R"({"floats":{"_A":"three"}})"},
        {"mattex.json", R"({"textures":{"_MainTex":"nowhere"}})"},
    });
    ConsoleRecorder log;
    auto b = AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(b);
    std::string opened = log.Take();
    // These four are reported while opening. Records are counted from zero, so asset 3 is
    // 'noentry', which has no usable name of an entry to quote.
    for (const char* part : {"'gone' names the missing entry 'gone.txt'", "unknown type 'Mesh'",
                             "asset 3 needs", "'badrect' has a bad rect"})
        EXPECT_NE(opened.find(part), std::string::npos) << part << " in\n" << opened;

    struct Case {
        const char* name;
        // Null marks a record already dropped at opening: its load must return nothing, but the
        // text logged then is not checked.
        const char* errorPart;
    } cases[] = {
        {"gone", nullptr},
        {"mesh", nullptr},
        {"notpng", "not a PNG"},
        {"damagedpng", "does not load"},
        {"notaudio", "audio does not decode"},
        {"farsprite", "outside"},
        {"badmat", "float '_A' is not a number"},
        {"mattex", "missing texture 'nowhere'"},
        {"matjson", "not a JSON object"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(b->LoadAsset(c.name)) << c.name;
        std::string text = log.Take();
        if (c.errorPart) {
            EXPECT_NE(text.find(c.errorPart), std::string::npos) << c.name << ": " << text;
            // The message must also quote the asset's own name, so that a reader of the log can
            // find the record.
            EXPECT_NE(text.find(std::string("'") + c.name + "'"), std::string::npos)
                << c.name << ": " << text;
        }
    }
    EXPECT_TRUE(b->LoadAsset("ok"));
    // Twelve records less 'gone', 'mesh', 'noentry' and 'badrect' leave eight. Assets that fail
    // only at load are still listed.
    EXPECT_EQ(b->GetAllAssetNames().size(), 8u);  // the four broken records are dropped
    b->Unload(true);
}

}  // namespace lumora::engine::test
