/*
 * Tests how the game manager gets its configuration and what it does when that fails. Some tests
 * write a scrambled system file with six addresses, create the manager and pump frames until the
 * view receives a notice. The others skip the download and hand a configuration file straight to
 * the parser. Outcomes are read from the AppConst settings, the game catalogue, the view's
 * entries, the log and the manager's failure counter.
 */
#include "HotUpdateFixture.h"
#include "content/Aes.h"
#include "content/Scrambler.h"

namespace hu {
namespace {

// Used on both sides: Enc encrypts the addresses with it, and ConfigXml writes it as the first
// setting, from which the parser fills AppConst::Key.
const char* kKey = "LumoraConfigKey1";

std::string Enc(const std::string& plain) {
    return *Aes::Encrypt(plain, kKey);
}

// A configuration with ten settings, the main content templates and the given games.
std::string ConfigXml(const std::string& latest, const std::string& base,
                      const std::string& gamelist) {
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<configuration><appSettings>";
    // The loop below names the settings k0 to k9 by position, so moving a value also changes its
    // key.
    const std::string values[10] = {kKey,
                                    "Lumora",
                                    latest,
                                    "notice",
                                    "http://127.0.0.1/lumora.apk",
                                    base + "AssetBundleInfo/",
                                    base + "AssetBundleInfo/",
                                    base + "AssetBundleInfo/",
                                    "http://127.0.0.1/main.vxb",
                                    "1"};
    for (int i = 0; i < 10; ++i)
        x += "<add key=\"k" + std::to_string(i) + "\" value=\"" + values[i] + "\"/>";
    x += "</appSettings>";
    // {0} stands for a package name: with AssetBundleInfo the first backup becomes base +
    // "b1/AssetBundleInfo/". These templates also serve games that bring no address of their own.
    x += "<AssetsBundle ctrl=\"MainCtrl\" abName=\"AssetBundleInfo\" url=\"" + Enc(base + "{0}/") +
         "\" backUrl1=\"" + Enc(base + "b1/{0}/") + "\" backUrl2=\"" + Enc(base + "b2/{0}/") +
         "\"/>";
    x += gamelist;
    x += "<loginList";
    for (int i = 1; i <= 6; ++i)
        x += " url" + std::to_string(i) + "=\"" + Enc("http://login" + std::to_string(i)) + "\"";
    x += "/><adUrlList adUrl=\"" + Enc("http://ads") + "\"/></configuration>";
    return x;
}

// The flags are spelled in mixed case on purpose of the check: "TRUE" must read as true and
// "False" as false. The extra attributes are appended as they are, so they must begin with a
// space.
std::string Game(const std::string& name, const std::string& ab, const std::string& extra = "") {
    return "<game name=\"" + name + "\" abName=\"" + ab +
           "\" index=\"1\" level=\"2\" show=\"TRUE\" enabled=\"true\" hot_mark=\"False\" "
           "new_mark=\"false\"" +
           extra + "/>";
}

// Writes the channel, the version, the build and then the addresses, one to a line, scrambled as
// the manager expects to find them. The mixed line ends and the indented addresses have to be
// trimmed by the reader.
void WriteSystemFile(const fs::path& install, const std::vector<std::string>& urls) {
    std::string text = "1001\r\nv1.0.0\nr7\n";
    for (auto& u : urls) text += "  " + u + "\n";
    std::vector<uint8_t> plain(text.begin(), text.end());
    tools::WriteFile(install / "StreamingAssets/sysConfig.vxb", Scrambler::byteEncoding(plain));
}

TEST(GameVersion, JoinedDigitsAsOneInteger) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"v1.0.0", 100}, {"v1.0.9", 109}, {"v1.1.0", 110}, {"v1.0.10", 1010}, {"2.3", 23}};
    for (auto& c : cases) EXPECT_EQ(GameManager::GetCurGameVersion(c.text), c.value) << c.text;
    // Neither text holds a digit, so there is no number to build.
    EXPECT_THROW(GameManager::GetCurGameVersion("beta"), std::invalid_argument);
    EXPECT_THROW(GameManager::GetCurGameVersion("v"), std::invalid_argument);
}

TEST_F(HotUpdateTest, SixFailedFetchesUseTheSixUrlsInTurnThenShowTheFailedPair) {
    std::vector<std::string> urls;
    // Six different names let the request list show the order in which the addresses were tried.
    for (int i = 1; i <= 6; ++i) urls.push_back(base + "c" + std::to_string(i) + ".xml");
    WriteSystemFile(root / "install", urls);
    CreateGameManager();
    ASSERT_TRUE(Pump([&] { return view->Count(NotiConst::UPDATE_TIPS) > 0; }));
    std::vector<std::string> asked;
    for (auto& p : RequestPaths())
        if (p.ends_with(".xml")) asked.push_back(p);
    EXPECT_EQ(asked, (std::vector<std::string>{"/c1.xml", "/c2.xml", "/c3.xml", "/c4.xml",
                                               "/c5.xml", "/c6.xml"}));
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE),
              std::vector<std::string>{"Configuration load failed"});
    EXPECT_EQ(view->Named(NotiConst::UPDATE_TIPS),
              std::vector<std::string>{"Failed to obtain configuration file, please check network "
                                       "connection and login again."});
    // Both the failure count and the address index are back at zero once the notice is shown,
    // unlike after a sixth failed parse, where the count stays at 6.
    EXPECT_EQ(gm->threadDownFailTime, 0);
    EXPECT_EQ(gm->ConfigUrlIndex, 0);
    EXPECT_EQ(AppConst::Channel_id_CS, "1001");
    EXPECT_EQ(AppConst::BulidSvnVer, "r7");
    EXPECT_TRUE(Logged("IEnumerator ToGetGameLoadFile()-----------error."));
}

TEST_F(HotUpdateTest, ChineseInterfaceGetsTheChinesePair) {
    // The preference must be stored before the manager is created, since the notice is chosen
    // while it runs.
    engine->prefs().SetString("Language", "Tc");
    WriteSystemFile(root / "install", std::vector<std::string>(6, base + "missing.xml"));
    CreateGameManager();
    ASSERT_TRUE(Pump([&] { return view->Count(NotiConst::UPDATE_TIPS) > 0; }));
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE), std::vector<std::string>{"配置加载失败"});
    EXPECT_EQ(view->Named(NotiConst::UPDATE_TIPS),
              std::vector<std::string>{"获取配置文件失败，请检查网络连接并重新登录。"});
}

TEST_F(HotUpdateTest, NetworkDownShowsTheNetworkOffPairAndStops) {
    WriteSystemFile(root / "install", std::vector<std::string>(6, base + "missing.xml"));
    // Set before the manager exists, so the first failed request already finds the network down.
    engine->application().SetInternetReachability(engine::NetworkReachability::NotReachable);
    CreateGameManager();
    ASSERT_TRUE(Pump([&] { return view->Count(NotiConst::UPDATE_TIPS) > 0; }));
    // Ten more frames give a retry time to show up; the single request below proves that none
    // came.
    engine->RunFrames(10, 0.02f);
    EXPECT_EQ(RequestsOf("/missing.xml"), 1u);
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE), std::vector<std::string>{"NetWork Off"});
    EXPECT_EQ(
        view->Named(NotiConst::UPDATE_TIPS),
        std::vector<std::string>{
            "Failed to obtain resources, please check the network connection and login again."});
    EXPECT_EQ(gm->threadDownFailTime, 0);
    EXPECT_FALSE(Logged("IEnumerator ToGetGameLoadFile()-----------error."));
}

class ParseTest : public HotUpdateTest {
protected:
    // Parses a configuration through the game manager as a fetched file.
    void Parse(const std::string& xml) {
        // One manager serves all calls within a test, so its failure count adds up from one Parse
        // to the next.
        if (!gm) CreateGameManager();
        path = DataPath() + "GameLoadFile.xml";
        // Written anew for every call, because a successful parse deletes the file.
        tools::WriteText(path, xml);
        gm->GetWebConfig(path);
    }
    std::string path;
};

TEST_F(ParseTest, VersionCheckComparesJoinedDigits) {
    struct Case {
        const char* installed;
        bool prompt;
    } cases[] = {{"v1.0.9", true}, {"v1.0.10", false}, {"v1.1.0", false}};
    for (auto& c : cases) {
        // Emptied for every case, so that the count below belongs to this version alone.
        view->entries.clear();
        AppConst::CurVersion = c.installed;
        Parse(ConfigXml("v1.1.0", base, ""));
        EXPECT_EQ(view->Count(NotiConst::NEWVERSION_TIPS), c.prompt ? 1u : 0u) << c.installed;
        if (c.prompt) {
            EXPECT_EQ(view->Named(NotiConst::NEWVERSION_TIPS)[0],
                      "For better game experience, please download the latest version...");
        }
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_TRUE(Logged("更新版本"));
    EXPECT_TRUE(Logged("GameManager.CheckExtractResource()---->>> start"));
    EXPECT_EQ(gm->threadDownFailTime, 0);
}

TEST_F(ParseTest, FillsAppConstAndTheCatalogue) {
    // Fish has no address and must get the templates, while Card brings all three of its own as
    // plain text.
    Parse(ConfigXml(
        "v1.0.0", base,
        "<gamelist><!-- games -->" + Game("Fish", "FishInfo") +
            Game("Card", "CardInfo",
                 " tips=\"soon\" url=\"http://a/\" backUrl1=\"http://b/\" backUrl2=\"http://c/\"") +
            "</gamelist>"));
    EXPECT_EQ(AppConst::Key, kKey);
    EXPECT_EQ(AppConst::WebUrl, base + "AssetBundleInfo/");
    EXPECT_EQ(AppConst::WebUrl1, base + "b1/AssetBundleInfo/");
    EXPECT_EQ(AppConst::gameLuauseStr1, base + "AssetBundleInfo/");
    EXPECT_EQ(AppConst::LoginUrl6, "http://login6");
    EXPECT_EQ(AppConst::AdUrl, "http://ads");
    EXPECT_TRUE(AppConst::UpdateMode);
    // Lists the packages of the games alone; the main content is missing here but comes first in
    // the catalogue's names below.
    EXPECT_EQ(gm->xmlAbName, (std::vector<std::string>{"FishInfo", "CardInfo"}));
    auto& cat = DownloadUrlManager::Instance();
    auto fish = cat.GetGameDataByName("Fish");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->url, base + "FishInfo/");  // the templates with its package name
    EXPECT_EQ(fish->backUrl2, base + "b2/FishInfo/");
    EXPECT_TRUE(fish->show);
    EXPECT_FALSE(fish->hot_mark);
    auto card = cat.GetGameDataByABName("CardInfo");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->url, "http://a/");  // verbatim, not decrypted
    EXPECT_EQ(card->backUrl1, "http://b/");
    EXPECT_EQ(card->tips, "soon");
    auto main = cat.GetGameDataByName("MainCtrl");
    ASSERT_TRUE(main);
    // The main entry keeps its placeholder unfilled, while AppConst::WebUrl1 above has the package
    // name put in.
    EXPECT_EQ(main->url, base + "{0}/");
    nlohmann::json j = nlohmann::json::parse(gm->GetGameConfigJsonString());
    std::vector<std::string> names;
    for (auto& [k, v] : j.items()) names.push_back(k);
    EXPECT_EQ(cat.names(), (std::vector<std::string>{"MainCtrl", "Fish", "Card"}));
    EXPECT_EQ(j["Card"]["url"], "http://a/");
    EXPECT_EQ(j["Fish"]["level"], 2);
    const std::string text = gm->GetGameConfigJsonString();
    // Checked on the raw text because the parsed object sorts its keys. By alphabet "index" would
    // precede "name" and "hot_mark" would precede "tips", so these two checks show that the
    // written order is kept.
    EXPECT_LT(text.find("\"name\""), text.find("\"index\""));
    EXPECT_LT(text.find("\"tips\""), text.find("\"hot_mark\""));
}

TEST_F(ParseTest, AFaultyConfigurationFailsTheParseAndCountsAnAttempt) {
    // In turn: a game list without games, a game with an address but no backups, a game lacking
    // most attributes, a version without digits, a setting without a key, and text that is no XML.
    // Leaving the game list out altogether is no fault, as the version test shows.
    const std::string cases[] = {
        ConfigXml("v1.0.0", base, "<gamelist></gamelist>"),
        ConfigXml("v1.0.0", base,
                  "<gamelist>" + Game("Fish", "FishInfo", " url=\"http://a/\"") + "</gamelist>"),
        ConfigXml("v1.0.0", base, "<gamelist><game name=\"X\" abName=\"XInfo\"/></gamelist>"),
        ConfigXml("beta", base, ""),
        "<configuration><appSettings><add value=\"x\"/></appSettings></configuration>",
        "not xml",
    };
    int attempts = 0;
    for (auto& xml : cases) {
        Parse(xml);
        ++attempts;
        EXPECT_EQ(gm->threadDownFailTime, attempts) << xml;
        // Kept after a failed parse; a bad version text fails after the file is consumed.
        if (xml.find("beta") == std::string::npos) {
            EXPECT_TRUE(fs::exists(path)) << xml;
        }
        EXPECT_TRUE(gm->fetchHandle.valid());  // the fetch starts again
        // Stops one short of the sixth failure, so that the check below can show that five
        // failures raise no notice.
        if (attempts == 5) break;
    }
    EXPECT_EQ(view->Count(NotiConst::UPDATE_TIPS), 0u);
    Parse("not xml");  // the sixth: the failed pair, the count kept
    EXPECT_EQ(gm->threadDownFailTime, 6);
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE).back(), "Configuration load failed");
    EXPECT_TRUE(Logged("当前获取不到配置文件"));
}

TEST(SystemFile, LinesLoseCarriageReturnsAndBlanks) {
    // The text ends in a newline, so the split yields a fifth, empty line, and it is kept in the
    // result.
    auto lines = WebConfig::SystemLines("1001\r\n v1.0.0 \n\tr7\r\nhttp://x\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"1001", "v1.0.0", "r7", "http://x", ""}));
}

}  // namespace
}  // namespace hu
