/*
 * Runs the hot-update code end to end inside a test: a content tree is published, installed below
 * a temp folder and served over loopback, and a manually stepped engine then carries the game
 * manager to its hand-over. A test calls Publish, sets prefs if it needs them, calls
 * CreateGameManager and pumps frames before it looks at the outcome. What happened can be read
 * from the view's entries, the console lines, the server's request log and the files in the data
 * folder. SetUp builds these parts in the order they depend on each other, and TearDown stops the
 * server last.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bridges/EffectPoint.h"
#include "content/Scrambler.h"
#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/IMessage.h"
#include "core/IView.h"
#include "core/NotiConst.h"
#include "core/Util.h"
#include "diagnostics/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/web/WebRequestManager.h"
#include "engine_services/TempDir.h"
#include "hotupdate/DownloadUrlManager.h"
#include "hotupdate/GameManager.h"
#include "hotupdate/GenerationSwitch.h"
#include "hotupdate/WebConfig.h"
#include "support/ShellFixture.h"
#include "tools/ContentServer.h"
#include "tools/FileUtil.h"
#include "tools/Publisher.h"

namespace hu {

namespace fs = std::filesystem;
using namespace lumora;

// What the update panel would receive: every update message with its body as text.
struct RecordingView : IView {
    struct Entry {
        std::string name;
        std::string body;
    };
    // A nil body is kept as an empty string and a numeric one goes through AsInteger, so tests
    // compare a count of 1024 with the text "1024".
    void OnMessage(IMessage& m) override {
        std::string body;
        const auto& b = m.Body();
        if (b.isNumeric())
            body = std::to_string(b.AsInteger());
        else if (!b.isNil())
            body = b.AsText();
        entries.push_back({m.Name(), body});
    }
    std::vector<std::string> Named(const std::string& name) const {
        std::vector<std::string> out;
        for (auto& e : entries)
            if (e.name == name) out.push_back(e.body);
        return out;
    }
    size_t Count(const std::string& name) const { return Named(name).size(); }
    // Index of the first message with that name (and body, when given), or -1.
    int IndexOf(const std::string& name, const std::string& body = "\x01") const {
        // The default "\x01" means that no body was asked for, which leaves an empty string free
        // to match messages that carried a nil body.
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == name && (body == "\x01" || entries[i].body == body))
                return static_cast<int>(i);
        return -1;
    }
    std::vector<Entry> entries;
};

// Files of one content package: relative path -> text.
using Files = std::map<std::string, std::string>;

struct Source {
    Files hall;
    std::map<std::string, Files> games;  // package name (ending in "Info") -> files
    std::string version = "v1.0.0";
    // Becomes latestVersion in the config section, whereas version goes to the system section; the
    // two are equal unless a test sets them apart.
    std::string latest = "v1.0.0";
};

inline void WriteSource(const fs::path& dir, const Source& s) {
    // Starting from an empty folder keeps files of an earlier Source out of the next publication.
    fs::remove_all(dir);
    nlohmann::json project = {{"system",
                               {{"channel", "1001"},
                                {"version", s.version},
                                {"build", "r7"},
                                {"configUrls", {"u", "u", "u", "u", "u", "u"}}}},
                              {"configFile", "WebConfig.xml"},
                              {"config",
                               {{"key", "LumoraConfigKey1"},
                                {"latestVersion", s.latest},
                                {"notice", "Welcome"},
                                {"downloadUrl", "http://127.0.0.1/lumora.apk"},
                                {"webUrls", {"u", "u", "u"}},
                                {"luaAsset", "http://127.0.0.1/main.vxb"},
                                {"updateMode", true},
                                {"loginUrls", {"l1", "l2", "l3", "l4", "l5", "l6"}},
                                {"adUrl", "http://127.0.0.1/ads"}}}};
    tools::WriteText(dir / "project.json", project.dump());
    for (auto& [rel, text] : s.hall) tools::WriteText(dir / "hall/files" / rel, text);
    // Counts up in the map's order, which is sorted by package name; the first game gets index 1.
    int index = 1;
    for (auto& [P, files] : s.games) {
        // Drops the four letters of "Info": "FishInfo" has 8 characters, so substr(0, 4) names the
        // game "Fish", while its folder keeps the full name.
        nlohmann::json game = {{"name", P.substr(0, P.size() - 4)},
                               {"index", index++},
                               {"level", 0},
                               {"show", true},
                               {"enabled", true},
                               {"hot_mark", false},
                               {"new_mark", false},
                               {"packaged", true}};
        tools::WriteText(dir / "games" / P / "game.json", game.dump());
        for (auto& [rel, text] : files) tools::WriteText(dir / "games" / P / "files" / rel, text);
    }
}

// Every test: a profile below a temp folder, a manual-clock engine (its web requests drained
// each frame), a recording view for the update messages, the console
// lines, and a content server on loopback.
class HotUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path();
        fs::create_directories(root / "server");
        // ServerOptions and Platform are virtual and are called from SetUp rather than a
        // constructor, so the overrides of a derived fixture take effect.
        server = std::make_unique<tools::ContentServer>(root / "server", ServerOptions());
        server->Start();
        base = server->url();
        // Names such as record.json are appended to base directly, so it has to end in a slash.
        if (!base.ends_with("/")) base += "/";

        profile.platform = Platform();
        profile.dataPath = (root / "install").string();
        profile.streamingAssetsPath = (root / "install/StreamingAssets").string();
        profile.persistentDataPath = (root / "persistent").string();
        profile.temporaryCachePath = (root / "cache").string();
        fs::create_directories(profile.persistentDataPath);
        shell = std::make_unique<lumora::testing::FreshShell>(profile);
        engine = shell->EngineHandle();
        // The callback captures this and fills logs, so TearDown has to unsubscribe it before the
        // fixture's members go away.
        logSub = engine::Debug::console().Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType) {
                std::lock_guard lock(logMutex);
                logs.push_back(c);
            });
        engine::Debug::console().SetPrintEnabled(false);

        view = std::make_shared<RecordingView>();
        ListenToUpdateMessages();
        // The flow under test ends here: the hook counts the hand-over, which PumpUntilHandOver
        // waits for, and sets initialize itself.
        GameManager::SetHandOver([this](GameManager& handed) {
            ++handOvers;
            handed.initialize = true;
        });
        EffectPoint::url = base + "record.json";
    }

    void TearDown() override {
        // The hook is static and captures this fixture, so it is cleared before anything is
        // destroyed. The game objects then go before the engine, and the engine handle before the
        // shell that supplied it.
        GameManager::SetHandOver(nullptr);
        host.reset();
        gm.reset();
        engine::Debug::console().Unsubscribe(logSub);
        engine::Debug::console().SetPrintEnabled(true);
        engine.reset();
        shell.reset();
        server->Stop();  // after the engine: its web requests hold kept-alive connections
    }

    void ListenToUpdateMessages() {
        // The view is registered for just these names; a test that checks another message needs it
        // registered too, or its count stays 0.
        shell->controller().RegisterViewCommand(
            view, {NotiConst::UPDATE_MESSAGE, NotiConst::UPDATE_MESSAGE_Count,
                   NotiConst::UPDATE_MESSAGE_FileSize, NotiConst::UPDATE_SUCCEEDED,
                   NotiConst::UPDATE_TIPS, NotiConst::NEWVERSION_TIPS, NotiConst::SHOWTIPWORDS,
                   NotiConst::UPDATE_MESSAGE_FileCount});
    }

    virtual engine::RuntimePlatform Platform() { return engine::RuntimePlatform::LinuxPlayer; }
    virtual tools::ContentServer::Options ServerOptions() {
        tools::ContentServer::Options o;
        // The server goes on answering after Start has returned, so lines can arrive while the
        // test's own thread is running; RequestPaths reads them under the same mutex.
        o.log = [this](const std::string& line) {
            std::lock_guard lock(requestMutex);
            requests.push_back(line);
        };
        return o;
    }

    // Publishes `installed` as the installation and `served` as the server tree, both pointed
    // at the content server.
    void Publish(const Source& installed, const Source& served, tools::Publisher::Options o = {}) {
        // Replaces whatever baseUrl the caller put into o.
        o.baseUrl = base;
        WriteSource(root / "src-install", installed);
        tools::Publisher::Publish(root / "src-install", root / "out-install", o);
        WriteSource(root / "src-server", served);
        tools::Publisher::Publish(root / "src-server", root / "out-server", o);
        // Without an overwrite option fs::copy fails on a file that already exists, so an earlier
        // installation is removed first.
        fs::remove_all(root / "install");
        fs::copy(root / "out-install/install", root / "install", fs::copy_options::recursive);
        ServeTree(root / "out-server/server");
    }
    void ServeTree(const fs::path& tree) {
        // Empties the folder but keeps the folder itself, because the running server was created
        // on this path. A test can thus change the served tree between two starts.
        for (auto& e : fs::directory_iterator(root / "server")) fs::remove_all(e.path());
        fs::copy(tree, root / "server", fs::copy_options::recursive);
    }

    // The manager host with the funnel reporter and the game manager; its start runs on the
    // next frame.
    void CreateGameManager() {
        // For a second start in one test, reset the old host and gm and set handOvers back to 0
        // first, as IndexTest's Start does.
        host = engine::GameObject::Create("GameManager", *engine);
        host->AddComponent<EffectPoint>();
        gm = host->AddComponent<GameManager>();
    }

    // Frames of one physics step each until pred holds; waits for web completions in between
    // instead of spinning (the manual clock only moves by the steps).
    bool Pump(const std::function<bool()>& pred, int frameLimit = 20000) {
        // pred is checked before each step and once more after the last: with a limit of 3 it is
        // asked up to 4 times, and no frame runs if it already holds. The default limit amounts to
        // 20000 * 0.02 = 400 seconds of engine time.
        for (int i = 0; i < frameLimit; ++i) {
            if (pred()) return true;
            auto& web = engine->web();
            // The wait is capped at 2 seconds and a frame is stepped afterwards either way, so a
            // stalled request uses up the frame limit instead of blocking for good.
            if (web.pendingCount() > 0) web.WaitForCompletion(std::chrono::milliseconds(2000));
            engine->Step(0.02f);
        }
        return pred();
    }
    bool PumpUntilHandOver() {
        // Looks at the running count, so it returns at once if handOvers was not reset after an
        // earlier start.
        return Pump([this] { return handOvers > 0; });
    }

    std::string DataPath() const { return Util::DataPath(*engine); }
    bool Logged(const std::string& line) {
        std::lock_guard lock(logMutex);
        // Compares the whole line; LoggedStart serves lines whose tail varies. The fixture does
        // not empty logs between starts, so a line from an earlier start also counts.
        for (auto& l : logs)
            if (l == line) return true;
        return false;
    }
    bool LoggedStart(const std::string& prefix) {
        std::lock_guard lock(logMutex);
        for (auto& l : logs)
            if (l.starts_with(prefix)) return true;
        return false;
    }
    // Request paths the server saw, in order ("GET /a/b 200 ..." -> "/a/b").
    std::vector<std::string> RequestPaths() {
        std::lock_guard lock(requestMutex);
        std::vector<std::string> out;
        for (auto& r : requests) {
            // For "GET /a/b 200" the spaces are at 3 and 8, so substr(4, 4) yields "/a/b".
            auto a = r.find(' ');
            auto b = r.find(' ', a + 1);
            out.push_back(r.substr(a + 1, b - a - 1));
        }
        return out;
    }
    size_t RequestsOf(const std::string& path) {
        size_t n = 0;
        // Adds 1 for each path that is equal as a whole. RequestPaths locks requestMutex itself,
        // so a caller must not hold it.
        for (auto& p : RequestPaths()) n += p == path;
        return n;
    }
    std::vector<std::string> FunnelPoints() {
        std::vector<std::string> out;
        for (auto& p : EffectPoint::Sent()) out.push_back(p.pointType);
        return out;
    }

    // Declared first and so destroyed last: root and the profile's paths lie below this folder.
    TempDir tmp;
    fs::path root;
    std::string base;
    std::unique_ptr<tools::ContentServer> server;
    std::mutex requestMutex;
    std::vector<std::string> requests;
    engine::PlatformProfile profile;
    std::unique_ptr<lumora::testing::FreshShell> shell;
    std::shared_ptr<engine::Engine> engine;
    engine::Console::SubscriptionId logSub = 0;
    std::mutex logMutex;
    std::vector<std::string> logs;
    std::shared_ptr<RecordingView> view;
    std::shared_ptr<engine::GameObject> host;
    std::shared_ptr<GameManager> gm;
    int handOvers = 0;
};

inline std::string ReadText(const fs::path& p) {
    return Util::GetFileText(p.string());
}

}  // namespace hu
