/*
 * Gives bridge tests a fresh engine with a Lua manager, a temp folder for data and logs, and no
 * Android activity at the start. Scripts go through Run; Record defines Lua functions that append
 * their calls to the global `got`, and Got reads that list back. Host and SDK calls are redirected
 * to recorders once a test asks for them, which must happen before the calls it wants to inspect.
 * Failures are observed by counting lines in the .err file, which accumulate during a test.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Util.h"
#include "diagnostics/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/RecordingSdks.h"
#include "luabind/LuaState.h"
#include "luahost/LuaManager.h"
#include "support/ShellFixture.h"

namespace bridgetest {

// A real engine with the Lua manager on the manager host object "GameManager", the file log in a
// temp folder, and (when asked) a recording host and recording SDKs. Lua tables record what
// arrives: `got` is a list of "Table.Function(args)" texts.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(dir);
        lumora::engine::PlatformProfile p;
        p.platform = lumora::engine::RuntimePlatform::LinuxPlayer;
        p.persistentDataPath = dir.string();
        shell = std::make_unique<lumora::testing::FreshShell>(p);
        engine = shell->EngineHandle();
        engine->console().SetPrintEnabled(false);
        engine->console().Subscribe([this](const std::string& m, const std::string&,
                                           lumora::engine::LogType) { console.push_back(m); });
        lumora::DebugLog::setLogPath(dir.string());
        // The activity is static state that outlives a fixture, so it is cleared before the test
        // as well as after it.
        lumora::engine::AndroidPlayer::SetCurrentActivity(nullptr);
        manager = lumora::engine::GameObject::Create("GameManager", *engine);
        lua = manager->AddComponent<lumora::LuaManager>();
        shell->managers().Add("LuaManager", lua);
    }
    void TearDown() override {
        lumora::engine::AndroidPlayer::SetCurrentActivity(nullptr);
        // The handles go before the shell they came from, and the folder goes last. The error_code
        // overload keeps a failed removal from throwing.
        lua.reset();
        manager.reset();
        engine.reset();
        shell.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::shared_ptr<lumora::engine::ScriptedHost> UseRecordingHost() {
        // The fixture keeps its own pointer so that recorded calls stay readable. A host method
        // without an answer logs an error, so tests set answers first.
        host = std::make_shared<lumora::engine::ScriptedHost>();
        lumora::engine::AndroidPlayer::SetCurrentActivity(host);
        return host;
    }
    lumora::engine::SdkServices::Recording UseRecordingSdks() {
        return engine->sdk().UseRecording(std::make_shared<lumora::engine::SdkRecorder>());
    }

    // Defines Table.Function for each name as a recorder of its arguments.
    void Record(const std::vector<std::string>& functions) {
        // `got` and existing tables are kept, so Record can be called again without losing earlier
        // entries. A call A.F(1, nil) is stored as "A.F(1,nil)": select('#') counts trailing nils,
        // and tostring makes them fit for table.concat.
        std::string chunk = "got = got or {}\n";
        for (const auto& f : functions) {
            auto dot = f.find('.');
            std::string table = f.substr(0, dot);
            chunk += table + " = " + table + " or {}\n";
            chunk += "function " + f +
                     "(...) local a = {} for i = 1, select('#', ...) do a[i] = tostring(select(i, "
                     "...)) end got[#got + 1] = '" +
                     f + "(' .. table.concat(a, ',') .. ')' end\n";
        }
        Run(chunk);
    }
    std::vector<std::string> Got() {
        // The entries travel as one newline-joined string, so a recorded argument containing a
        // newline would come back as two entries. An empty list yields an empty vector, not one
        // empty text.
        auto r = lua->DoString("return table.concat(got or {}, '\\n')", "test");
        std::string all = r.empty() ? "" : r[0].AsBytesOrText();
        std::vector<std::string> out;
        size_t start = 0;
        while (!all.empty() && start <= all.size()) {
            size_t nl = all.find('\n', start);
            if (nl == std::string::npos) nl = all.size();
            out.push_back(all.substr(start, nl - start));
            start = nl + 1;
        }
        return out;
    }
    lumora::engine::ValueList Run(const std::string& chunk) { return lua->DoString(chunk, "test"); }

    // Reads the file anew on each call. No log file name yet, or no .err file, counts as zero, and
    // blank lines are ignored.
    size_t ErrorLines() {
        if (lumora::DebugLog::fileName().empty()) return 0;
        std::ifstream in(lumora::DebugLog::logPath() + "/" + lumora::DebugLog::fileName() + ".err");
        size_t n = 0;
        for (std::string line; std::getline(in, line);) n += !line.empty();
        return n;
    }
    std::string ErrorLog() {
        if (lumora::DebugLog::fileName().empty()) return "";
        std::ifstream in(lumora::DebugLog::logPath() + "/" + lumora::DebugLog::fileName() + ".err");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The process id keeps test processes running side by side out of each other's folders.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("lumora-bridges-" + std::to_string(::getpid()));
    std::unique_ptr<lumora::testing::FreshShell> shell;
    std::shared_ptr<lumora::engine::Engine> engine;
    std::shared_ptr<lumora::engine::GameObject> manager;
    std::shared_ptr<lumora::LuaManager> lua;
    std::shared_ptr<lumora::engine::ScriptedHost> host;
    std::vector<std::string> console;
};

}  // namespace bridgetest
