/*
 * Publishes the sample tree and reads the result back with the shell's own code, so that writer
 * and reader are held to the same format. A published file is unscrambled to text, which goes
 * either to the line splitter or through pugixml to WebConfig::Apply. Apply returns the latest
 * version, fills the list it is given and writes to the static AppConst fields and the
 * DownloadUrlManager instance, where the tests look up the values.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "ToolsFixture.h"
#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "hotupdate/DownloadUrlManager.h"
#include "hotupdate/WebConfig.h"
#include "support/ShellFixture.h"
#include "tools/Publisher.h"

using namespace lumora;
using namespace lumora::tools;
using namespace lumora::tools::test;

namespace {

class ShellReaders : public ::testing::Test {
protected:
    // Runs after the members are built, so the output folder exists before publishing, and each
    // test gets a tree of its own.
    void SetUp() override { Publisher::Publish(SampleSource(), m_out.path()); }
    // The path is relative to the output folder. The string is built from iterators, so a zero
    // byte would not cut it short.
    std::string Decoded(const std::string& rel) {
        Bytes b = Scrambler::byteDecoding(ReadFile(m_out / rel));
        return {b.begin(), b.end()};
    }
    lumora::testing::FreshShell m_shell;
    TempDir m_out;
};

}  // namespace

TEST_F(ShellReaders, SystemFileReadsAsTheShellSplitsIt) {
    auto lines = WebConfig::SystemLines(Decoded("install/StreamingAssets/sysConfig.vxb"));
    // The checks below read up to index 8, so fewer than nine lines must end the test here.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "1001");
    EXPECT_EQ(lines[1], "v1.0.0");
    EXPECT_EQ(lines[2], "r42");
    for (int i = 3; i < 9; ++i) EXPECT_EQ(lines[i], "http://127.0.0.1:8080/WebConfig.xml");
}

TEST_F(ShellReaders, WebConfigurationFillsAppConstAndTheCatalogue) {
    std::string xml = Decoded("server/WebConfig.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
    std::vector<std::string> xmlAbName;
    std::string latest;
    // An exception ends the test here, since what follows reads the values Apply stores.
    ASSERT_NO_THROW(latest = WebConfig::Apply(doc, xmlAbName));
    EXPECT_EQ(latest, "v1.0.0");
    EXPECT_EQ(AppConst::Key, "LumoraConfigKey1");
    EXPECT_EQ(AppConst::VerUrl, "Welcome to the hall");
    EXPECT_EQ(AppConst::DownloadUrl, "http://127.0.0.1:8080/install/lumora.apk");
    EXPECT_EQ(AppConst::luaAsset, "http://127.0.0.1:8080/main.vxb");
    EXPECT_TRUE(AppConst::UpdateMode);
    EXPECT_EQ(AppConst::MianCtrlName, "MainCtrl");
    EXPECT_EQ(AppConst::MianAssetBundleInfo, "AssetBundleInfo");
    EXPECT_EQ(AppConst::WebUrl, "http://127.0.0.1:8080/AssetBundleInfo/");
    EXPECT_EQ(AppConst::WebUrl2, "http://127.0.0.1:8080/AssetBundleInfo/");
    EXPECT_EQ(AppConst::LoginUrl1, "http://127.0.0.1:8080/login1");
    EXPECT_EQ(AppConst::LoginUrl6, "http://127.0.0.1:8080/login6");
    EXPECT_EQ(AppConst::AdUrl, "http://127.0.0.1:8080/ads");
    EXPECT_EQ(xmlAbName, (std::vector<std::string>{"FishInfo", "CardInfo"}));

    auto& catalogue = DownloadUrlManager::Instance();
    // The placeholder is kept in the stored pattern and filled per game: {0} becomes FishInfo in
    // the entry below. The Card entry has a host of its own, so its address does not come from
    // this pattern.
    EXPECT_EQ(catalogue.url, "http://127.0.0.1:8080/{0}/");
    auto fish = catalogue.GetGameDataByABName("FishInfo");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->name, "Fish");
    EXPECT_EQ(fish->url, "http://127.0.0.1:8080/FishInfo/");
    EXPECT_EQ(fish->level, 2);
    EXPECT_TRUE(fish->hot_mark);
    EXPECT_EQ(fish->tips, "Catch them all");
    auto card = catalogue.GetGameDataByName("Card");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->url, "http://cards.example/CardInfo/");
    EXPECT_FALSE(card->show);
}

TEST_F(ShellReaders, WebConfigurationIsWellFormedWithOneDeclaration) {
    const std::string xml = Decoded("server/WebConfig.xml");
    // A declaration may only stand at the very start, and only once.
    EXPECT_TRUE(xml.starts_with("<?xml ")) << xml.substr(0, 80);
    // The search starts at index 1 to step over the declaration at 0, so a hit would be a second
    // one.
    EXPECT_EQ(xml.find("<?xml", 1), std::string::npos);
    pugi::xml_document doc;
    // By default pugixml leaves declarations out of the tree. These flags keep them as nodes,
    // which the count below depends on.
    const auto parsed = doc.load_buffer(
        xml.data(), xml.size(),
        pugi::parse_full | pugi::parse_declaration | pugi::parse_pi | pugi::parse_ws_pcdata_single);
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    int declarations = 0;
    for (auto node : doc.children()) declarations += node.type() == pugi::node_declaration;
    EXPECT_EQ(declarations, 1);
    EXPECT_EQ(doc.first_child().type(), pugi::node_declaration);
    EXPECT_STREQ(doc.first_child().attribute("encoding").value(), "utf-8");
    EXPECT_TRUE(doc.child("configuration"));
}
