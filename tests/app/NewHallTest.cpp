/*
 * Drives the lumora executable from outside through a hall's whole life: create, serve, publish,
 * run, edit, publish again. The fixture keeps a server process running over a temporary folder,
 * and its tests judge a run by exit status and printed lines. Runs within one test share a data
 * folder, so a later run starts from what the earlier one left there. The tests without the
 * fixture check the command help and the dev command, which does the publishing and serving
 * itself.
 */
#include "AppFixture.h"

using namespace lumora::app::test;

namespace {

// A hall written by `lumora new`, served on a free loopback port and published for it.
class NewHall : public ::testing::Test {
protected:
    // The order matters: the served folder must exist before the server starts, and the server
    // must be up before publishing, because the published base URL contains its port.
    void SetUp() override {
        auto made = Lumora("new " + Quote(hall()));
        ASSERT_EQ(made.code, 0) << made.out;
        fs::create_directories(dir / "out/server");
        server = std::make_unique<Background>(
            "serve " + Quote(dir / "out/server") + " --port 0 --port-file " + Quote(dir / "port"),
            dir / "serve.log");
        // With --port 0 the port is not known beforehand, so the port file is read only after the
        // server has announced itself; std::stoi would throw on an empty file.
        ASSERT_TRUE(server->WaitFor("serving ")) << server->output();
        port = std::stoi(ReadAll(dir / "port"));
        Publish();
    }
    // Writes into dir/out, whose server folder is the one being served and whose install folder is
    // the one Run starts from. A fatal failure here during SetUp keeps the test body from running.
    void Publish() {
        auto r = Lumora("publish " + Quote(hall()) + " " + Quote(dir / "out") +
                        " --base-url http://127.0.0.1:" + std::to_string(port) + "/");
        ASSERT_EQ(r.code, 0) << r.out;
    }
    // The extra text goes last on the command line, unquoted, so it can hold several options. The
    // 600 frames bound a run that never gets to Game.OnInitOK.
    Result Run(const std::string& extra = "") {
        return Lumora("run --install " + Quote(dir / "out/install") + " --data " +
                      Quote(dir / "data") + " --unpaced --frames 600 " + extra);
    }
    fs::path hall() const { return dir / "hall"; }
    fs::path script(const std::string& name) const { return hall() / "hall/lua/Logic" / name; }

    // Declared before the server so that it is destroyed after it: the process is stopped and
    // waited for before its folder is removed.
    TempDir dir;
    std::unique_ptr<Background> server;
    int port = 0;
};

}  // namespace

// new -> serve -> publish -> run: the hall's panel with its button comes up and the hand-over
// reaches Game.OnInitOK, with the update shown as the update panel shows it.
TEST_F(NewHall, PublishesServesAndRunsAsWritten) {
    for (const char* f : {"README.md", "project.json", "hall/lua/Logic/Game.lua",
                          "hall/lua/Logic/Network.lua", "hall/bundles/Main/MainPanel.prefab.json",
                          "templates/Global_UI.prefab.json", "templates/UpdatePanel.prefab.json"})
        EXPECT_TRUE(fs::is_regular_file(hall() / f)) << f;

    // This is the first run on an empty data folder, yet it must report 0 downloads: the content
    // comes from the install folder, not from the server.
    auto r = Run();
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("[update] [##############################] Extracting resources[100%]"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[hall] Game.OnInitOK: the content is up to date"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[hall] panel MainPanel is up"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[run] Game.OnInitOK reached in frame"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("[run] downloads this run: 0 file(s)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("LuaBehaviour: the Lua"), std::string::npos) << r.out;
}

TEST_F(NewHall, RefusesAFolderThatIsNotEmpty) {
    // SetUp has already written a hall to this path, so a second `new` meets a folder with files
    // in it.
    auto r = Lumora("new " + Quote(hall()));
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("exists and is not an empty folder"), std::string::npos) << r.out;
}

// An edited script reaches the next run as one downloaded file.
TEST_F(NewHall, TheNextRunDownloadsAnEditedScript) {
    // This run fills the data folder. Without it the next run would not be an update of existing
    // content, and the download count below would not measure the edit alone.
    ASSERT_EQ(Run().code, 0);
    std::string game = ReadAll(script("Game.lua"));
    // 25 is the length of the searched text. If the template's wording changes, find returns npos
    // and replace throws std::out_of_range, so the test cannot pass on an unedited script.
    game.replace(game.find("the content is up to date"), 25, "edited and downloaded");
    WriteAll(script("Game.lua"), game);
    Publish();
    auto r = Run();
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("[hall] Game.OnInitOK: edited and downloaded"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("[run] downloads this run: 1 file(s)"), std::string::npos) << r.out;
}

// The documented exit statuses: 3 for an entry script that does not load, 4 when the scripts
// never define Game.OnInitOK (logged once, however often the watchdog retries).
TEST_F(NewHall, ExitStatusTellsWhyGameOnInitOKWasNotReached) {
    // The table is never closed, so the script fails to parse rather than failing while it runs.
    WriteAll(script("Network.lua"), "Network = {\n  broken = \n");
    Publish();
    auto broken = Run();
    EXPECT_EQ(broken.code, 3) << broken.out;
    EXPECT_NE(broken.out.find("[run] an entry script failed to load:"), std::string::npos)
        << broken.out;
    EXPECT_NE(broken.out.find("Network.lua"), std::string::npos) << broken.out;

    // Network.lua is made loadable again, so the second run can fail only because Game has no
    // OnInitOK.
    WriteAll(script("Network.lua"), "Network = {}\n");
    WriteAll(script("Game.lua"), "Game = {}\n");
    Publish();
    auto missing = Run();
    EXPECT_EQ(missing.code, 4) << missing.out;
    EXPECT_EQ(Count(missing.out, "Game.OnInitOK is not defined"), 1u) << missing.out;
    EXPECT_NE(missing.out.find("Game.OnInitOK was not reached in 600 frame(s)"), std::string::npos)
        << missing.out;
}

// --set reaches what scripts read, after Main's own resets; mistakes are one clear line.
TEST_F(NewHall, SetWritesStaticFieldsAndNamesMistakes) {
    // The script prints while it loads, so the line shows the values in force at that moment.
    // tostring is needed because Lua cannot concatenate a boolean.
    WriteAll(script("Network.lua"),
             "Network = {}\nprint('[hall] server ' .. AppConst.SocketAddress .. ':' .. "
             "AppConst.SocketPort .. ' byte mode ' .. tostring(AppConst.LuaByteMode) .. "
             "' time scale ' .. Time.timeScale)\n");
    Publish();
    // Main resets LuaByteMode to false when it starts: the setting is written again after it.
    auto r =
        Run("--set AppConst.SocketAddress=10.0.0.7 --set AppConst.SocketPort=9000 --set "
            "AppConst.LuaByteMode=true --set Time.timeScale=0.5");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("[hall] server 10.0.0.7:9000 byte mode true time scale 0.5"),
              std::string::npos)
        << r.out;

    struct Case {
        const char* arg;
        const char* message;
    };
    // The cases go through the parts of a setting: an unknown field, an unknown class, a number
    // with a trailing letter, a word that is no boolean, and a name without the Class part.
    for (const Case& c : {
             Case{"AppConst.NoSuchField=1", "AppConst has no static field NoSuchField"},
             Case{"NoClass.Field=1", "no class named NoClass"},
             Case{"AppConst.SocketPort=90x", "\"90x\" is not an integer"},
             Case{"AppConst.UpdateMode=maybe", "\"maybe\" is not true or false"},
             Case{"SocketPort=1", "expected Class.Field=value"},
         }) {
        auto bad = Run(std::string("--set ") + c.arg);
        EXPECT_EQ(bad.code, 1) << c.arg << ": " << bad.out;
        EXPECT_NE(bad.out.find(c.message), std::string::npos) << c.arg << ": " << bad.out;
        // No update line may appear: a bad setting has to end the command before the update
        // begins.
        EXPECT_EQ(bad.out.find("[update]"), std::string::npos) << c.arg << ": nothing ran";
    }
}

TEST(Commands, HelpOfAnUnknownCommandSaysSoAndFails) {
    auto r = Lumora("nosuchcommand --help");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find("unknown command \"nosuchcommand\""), std::string::npos) << r.out;
    // The counterpart for known commands: help must succeed and print a usage text.
    for (const char* c : {"new", "dev", "run", "serve"}) {
        auto h = Lumora(std::string(c) + " --help");
        EXPECT_EQ(h.code, 0) << c;
        EXPECT_NE(h.out.find("Usage"), std::string::npos) << c << ": " << h.out;
    }
}

// The dev loop: dev publishes and serves; an edited script is republished on its own and the
// next run downloads just that script bundle.
TEST(Dev, RepublishesAnEditAndTheNextRunDownloadsJustThatChange) {
    // Declared before dev, so the background process is stopped before the folder goes away, also
    // when an assertion leaves the test early.
    TempDir dir;
    const fs::path hall = dir / "hall";
    ASSERT_EQ(Lumora("new " + Quote(hall)).code, 0);
    Background dev("dev " + Quote(hall) + " --port-file " + Quote(dir / "port"), dir / "dev.log");
    // Waiting for the publish matters twice: the port file is read next, and the run below needs
    // the published install folder.
    ASSERT_TRUE(dev.WaitFor("[dev] published; watching")) << dev.output();
    // The port goes through stoi and back to text, which drops a line end or other trailing
    // characters from the file.
    EXPECT_NE(dev.output().find("[dev] serving " + hall.string() + " on http://127.0.0.1:" +
                                std::to_string(std::stoi(ReadAll(dir / "port"))) + "/"),
              std::string::npos)
        << dev.output();
    const std::string run = "run --install " + Quote(hall / ".lumora/published/install") +
                            " --data " + Quote(dir / "data") + " --unpaced --frames 600";
    auto first = Lumora(run);
    ASSERT_EQ(first.code, 0) << first.out;

    const fs::path game = hall / "hall/lua/Logic/Game.lua";
    std::string text = ReadAll(game);
    text.replace(text.find("the content is up to date"), 25, "edited under dev");
    WriteAll(game, text);
    // Nothing here calls publish; the dev process has to notice the edit. The search covers the
    // whole log, but the first "[dev] published" line does not contain this text, so it cannot end
    // the wait early.
    ASSERT_TRUE(dev.WaitFor("[dev] republished")) << dev.output();
    EXPECT_NE(dev.output().find("[dev] changed: hall/lua/Logic/Game.lua"), std::string::npos)
        << dev.output();
    EXPECT_NE(dev.output().find("[dev] republished: 1 served file(s) changed "
                                "AssetBundleInfo/lua/lua_logic.vxb"),
              std::string::npos)
        << dev.output();

    auto second = Lumora(run);
    EXPECT_EQ(second.code, 0) << second.out;
    EXPECT_NE(second.out.find("[hall] Game.OnInitOK: edited under dev"), std::string::npos)
        << second.out;
    EXPECT_NE(second.out.find("[run] downloads this run: 1 file(s)"), std::string::npos)
        << second.out;
    // Stop sends SIGTERM and returns -1 if the signal itself killed the process, so 0 means that
    // dev caught it and exited normally. The log is read afterwards, when its last line has been
    // written.
    EXPECT_EQ(dev.Stop(), 0) << dev.output();
    EXPECT_NE(dev.output().find("[dev] stopped"), std::string::npos) << dev.output();
}
