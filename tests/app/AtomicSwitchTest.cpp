#include <sys/wait.h>

#include <map>

#include "AppFixture.h"

using namespace lumora::app::test;

namespace {

// The real player against a real loopback content server, killed (SIGKILL) at chosen points of
// the update's commit and started again.
class AtomicSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(Lumora("new " + Quote(dir / "hall")).code, 0);
        fs::create_directories(dir / "out/server");
        server = std::make_unique<Background>(
            "serve " + Quote(dir / "out/server") + " --port 0 --port-file " + Quote(dir / "port"),
            dir / "serve.log");
        ASSERT_TRUE(server->WaitFor("serving ")) << server->output();
        port = std::stoi(ReadAll(dir / "port"));
        Publish();
        ASSERT_EQ(Run().code, 0);
    }
    void Publish() {
        auto r = Lumora("publish " + Quote(dir / "hall") + " " + Quote(dir / "out") +
                        " --base-url http://127.0.0.1:" + std::to_string(port) + "/");
        ASSERT_EQ(r.code, 0) << r.out;
    }
    // `lumora run`; killAt > 0 sets the kill hook. code 137: killed.
    Result Run(int killAt = 0) {
        std::string env = killAt > 0 ? "LUMORA_UPDATE_TEST_KILL_AT=" + std::to_string(killAt) + " "
                                     : std::string();
        const std::string cmd = env + "'" + LumoraBin() + "' run --install " +
                                Quote(dir / "out/install") + " --data " + Quote(dir / "data") +
                                " --unpaced --frames 600 2>&1";
        Result r;
        FILE* p = ::popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        while (p && (n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        const int status = p ? ::pclose(p) : -1;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    fs::path data() const { return dir / "data/persistent/lumora"; }
    fs::path script(const std::string& name) const { return dir / "hall/hall/lua/Logic" / name; }
    // v2: an edited script bundle, a changed and a new plain file.
    void PublishV2(const std::string& says) {
        std::string game = ReadAll(script("Game.lua"));
        game.replace(game.find("the content is up to date"), 25, says);
        WriteAll(script("Game.lua"), game);
        WriteAll(dir / "hall/hall/files/data/version.txt", "3");
        WriteAll(dir / "hall/hall/files/data/new.txt", "new in v2");
        Publish();
    }
    // Every file of the served list is the served one: the whole generation is in place.
    void ExpectServedTree() {
        const std::string list = ReadAll(dir / "out/server/AssetBundleInfo/files.txt");
        EXPECT_EQ(ReadAll(data() / "files.txt"), list);
        std::istringstream lines(list);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty()) continue;
            const std::string rel = line.substr(0, line.find('|'));
            EXPECT_EQ(ReadAll(data() / rel), ReadAll(dir / "out/server/AssetBundleInfo" / rel))
                << rel;
        }
        EXPECT_FALSE(fs::exists(data() / ".lumora-journal"));
        EXPECT_FALSE(fs::exists(data() / ".lumora-staging"));
    }
    void SaveData() {
        fs::remove_all(dir / "saved");
        fs::copy(dir / "data", dir / "saved", fs::copy_options::recursive);
    }
    void RestoreData() {
        fs::remove_all(dir / "data");
        fs::copy(dir / "saved", dir / "data", fs::copy_options::recursive);
    }

    TempDir dir;
    std::unique_ptr<Background> server;
    int port = 0;
};

}  // namespace

// Killed before each step of the commit in turn (and once more during the recovery), the next
// start finishes the commit and the scripts start on the whole new tree.
TEST_F(AtomicSwitch, AKillAtAnyStepOfTheCommitIsFinishedByTheNextStart) {
    PublishV2("edited and downloaded");
    SaveData();
    int killed = 0;
    for (int step = 1; step <= 40; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        RestoreData();
        auto first = Run(step);
        if (first.code == 0) break;  // past the last step
        ASSERT_EQ(first.code, 137) << first.out;
        ++killed;
        if (step == 5) {
            // Killed again while the next start finishes the commit.
            EXPECT_EQ(Run(3).code, 137);
        }
        auto next = Run();
        ASSERT_EQ(next.code, 0) << next.out;
        EXPECT_NE(next.out.find("[hall] Game.OnInitOK: edited and downloaded"), std::string::npos)
            << next.out;
        ExpectServedTree();
    }
    EXPECT_GE(killed, 8);  // the commit of three files and the list has that many steps
}

// New scripts that never reach Game.OnInitOK: after the second such start the previous
// generation comes back and that list is skipped until the server lists another.
TEST_F(AtomicSwitch, ABootThatNeverReachesOnInitOKTwiceRollsBack) {
    const std::string good = ReadAll(script("Game.lua"));
    const std::string goodTree = ReadAll(data() / "files.txt");
    WriteAll(script("Game.lua"), "Game = {\n  broken = \n");
    Publish();
    EXPECT_EQ(Run().code, 3);
    EXPECT_EQ(Run().code, 3);
    auto back = Run();
    EXPECT_EQ(back.code, 0) << back.out;
    EXPECT_NE(back.out.find("starts: rolled back to the previous one"), std::string::npos)
        << back.out;
    EXPECT_NE(back.out.find("skipped: it never reached Game.OnInitOK"), std::string::npos)
        << back.out;
    EXPECT_NE(back.out.find("[hall] Game.OnInitOK: the content is up to date"), std::string::npos)
        << back.out;
    EXPECT_EQ(ReadAll(data() / "files.txt"), goodTree);
    EXPECT_EQ(Run().code, 0);  // still skipped

    WriteAll(script("Game.lua"), good);
    PublishV2("fixed and downloaded");
    auto fixed = Run();
    EXPECT_EQ(fixed.code, 0) << fixed.out;
    EXPECT_NE(fixed.out.find("[hall] Game.OnInitOK: fixed and downloaded"), std::string::npos)
        << fixed.out;
    ExpectServedTree();
}
