/*
 * Exercises the path from a project's JSON to the two configuration files built from it, the XML
 * and the system file. Each test parses the sample spec afresh, damages or trims the JSON where it
 * needs to, and passes it through ProjectConfig::FromJson, in most cases on to ConfigBuilder. Bad
 * input is expected to surface as a ToolError, and good output is checked both unscrambled and
 * through Show.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ToolsFixture.h"
#include "content/Scrambler.h"
#include "tools/ConfigBuilder.h"
#include "tools/ProjectConfig.h"
#include "tools/ToolError.h"

using namespace lumora;
using namespace lumora::tools;
using namespace lumora::tools::test;
using nlohmann::json;

namespace {
json SampleSpec() {
    return json::parse(ReadText(SampleSource() / "project.json"));
}
}  // namespace

TEST(ProjectConfig, MissingOrBadMembersAreNamed) {
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* message;
    };
    // Each case breaks one thing in a good spec, so the message can be tied to that fault. The
    // message is matched as a fragment, which leaves the rest of the wording free to change.
    const Case cases[] = {
        {"five config URLs", [](json& j) { j["system"]["configUrls"].erase(0); }, "exactly 6"},
        {"no key", [](json& j) { j["config"].erase("key"); }, "\"key\" is missing"},
        {"17-byte key", [](json& j) { j["config"]["key"] = std::string(17, 'k'); }, "16, 24 or 32"},
        {"version not a number", [](json& j) { j["system"]["version"] = "v1.x"; },
         "version such as"},
        {"url without backups",
         [](json& j) {
             // The entry has a url but no backups, so the first missing backup must be the one
             // named.
             j["config"]["games"] = json::array(
                 {{{"name", "A"}, {"abName", "AInfo"}, {"index", 1}, {"level", 0}, {"url", "u"}}});
         },
         "backUrl1"},
        {"index as text",
         [](json& j) {
             // The index is the text "1", not the number 1: digits in a string must not be
             // converted silently.
             j["config"]["games"] =
                 json::array({{{"name", "A"}, {"abName", "AInfo"}, {"index", "1"}, {"level", 0}}});
         },
         "integer"},
    };
    for (const auto& c : cases) {
        json j = SampleSpec();
        c.damage(j);
        try {
            ProjectConfig::FromJson(j, "project.json");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ToolError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(ConfigBuilder, WritesScrambledFilesThatShowDecrypted) {
    TempDir out;
    ProjectConfig config = ProjectConfig::FromJson(SampleSpec(), "project.json");
    ConfigBuilder::WriteTo(config, out.path());
    Bytes xml = ReadFile(out / "WebConfig.xml");
    ASSERT_TRUE(Scrambler::IsScrambled(xml));
    std::string plain = ConfigBuilder::BuildXml(config);
    // WriteTo and BuildXml each build the text, so this equality also needs two builds of one
    // config to agree byte for byte, encrypted values included.
    EXPECT_EQ(Scrambler::byteDecoding(xml), Bytes(plain.begin(), plain.end()));
    // Encrypted in the file, readable in the show.
    EXPECT_EQ(plain.find("http://127.0.0.1:8080/login1"), std::string::npos);
    std::string shown = ConfigBuilder::Show(out / "WebConfig.xml");
    EXPECT_NE(shown.find("url1=\"http://127.0.0.1:8080/login1\""), std::string::npos);
    EXPECT_NE(shown.find("adUrl=\"http://127.0.0.1:8080/ads\""), std::string::npos);
    std::string sys = ConfigBuilder::Show(out / "sysConfig.vxb");
    // The trailing newline pins the whole value; without it 10010 would match too.
    EXPECT_NE(sys.find("channel: 1001\n"), std::string::npos);
    EXPECT_NE(sys.find("config url 6: http://127.0.0.1:8080/WebConfig.xml"), std::string::npos);
}

TEST(ConfigBuilder, NoGamesMeansNoGamelistAndOptionalElementsStayOut) {
    // The optional members are erased, not emptied, because an empty adUrl is an error. The games
    // are left alone, so the test relies on the sample's project.json giving none itself.
    json j = SampleSpec();
    j["config"].erase("loginUrls");
    j["config"].erase("adUrl");
    j["config"].erase("assetsBundle");
    std::string xml = ConfigBuilder::BuildXml(ProjectConfig::FromJson(j, "project.json"));
    for (const char* element : {"<gamelist", "<loginList", "<adUrlList", "<AssetsBundle"})
        EXPECT_EQ(xml.find(element), std::string::npos) << element;
    EXPECT_NE(xml.find("<appSettings>"), std::string::npos);
}

TEST(ConfigBuilder, AnEmptyEncryptedValueIsRefused) {
    json j = SampleSpec();
    j["config"]["adUrl"] = "";
    // Both calls sit inside the macro, so the refusal may come from parsing or from building.
    EXPECT_THROW(ConfigBuilder::BuildXml(ProjectConfig::FromJson(j, "project.json")), ToolError);
}
