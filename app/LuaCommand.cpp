#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/Command.h"
#include "app/HostFlags.h"
#include "app/PlatformFlags.h"
#include "app/ScreenFlags.h"
#include "bridges/PayCallback.h"
#include "core/ManagerName.h"
#include "core/ShellContext.h"
#include "core/StartUpCommand.h"
#include "engine/core/Engine.h"
#include "engine/host/HostSimulator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "luabind/ApiDocs.h"
#include "luabind/LuaLooper.h"
#include "luabind/LuaState.h"
#include "luahost/LuaLoader.h"
#include "luahost/LuaManager.h"

namespace {

using namespace lumora;
namespace fs = std::filesystem;

std::atomic<bool> g_interrupted{false};
void OnSignal(int) {
    g_interrupted = true;
}

struct LuaArgs {
    app::PlatformFlags flags;
    app::HostFlags host;
    std::string file;
    std::string apiDocs;
    bool managers = false;
    app::ScreenFlags screen;
};

// The managers of the start-up command around the Lua manager already registered, so scripts
// reach the network, panels, resources and sound through LuaHelper as in the player. The game
// manager is attached switched off: its start would run the hot update.
void AttachStartUpManagers(ManagerRegistry& managers) {
    for (const char* name : StartUpCommand::kManagers) managers.AddByName(name);
    if (auto gm = managers.Get<engine::Behaviour>(ManagerName::Game)) gm->setEnabled(false);
}

// The headless shell: an engine on the real clock, the manager host with the Lua manager (every
// export and module), its frame pump, and the script's folder on the search path.
int RunLua(const LuaArgs& args) {
    if (!args.apiDocs.empty()) {
        std::string error;
        if (!luabind::WriteApiDocs(args.apiDocs, error)) throw std::runtime_error(error);
        std::cout << "wrote " << (fs::path(args.apiDocs) / "api.md").string() << " and "
                  << (fs::path(args.apiDocs) / "lumora.lua").string() << std::endl;
        // A misnamed parameter is a registration fault: say where, and fail the run.
        auto problems = luabind::ApiDocProblems();
        for (const auto& p : problems) std::cerr << "api-docs: " << p << std::endl;
        return problems.empty() ? 0 : 1;
    }
    engine::PlatformProfile profile = args.flags.Profile();
    profile.realClock = true;
    if (profile.targetFrameRate <= 0) profile.targetFrameRate = 60;
    ShellContext shell(std::move(profile));
    engine::Engine& engine = shell.engine();
    engine.application().SetQuitHandler([&engine](int) { engine.Quit(); });
    const auto window = args.screen.Apply(engine);
    auto host = engine::GameObject::Create("GameManager", engine);
    auto lua = host->AddComponent<LuaManager>();
    shell.managers().Add(ManagerName::Lua, lua);
    lua->loop = host->AddComponent<luabind::LuaLooper>();
    lua->loop->SetLuaState(lua->getLuaState());
    lua->getLuaState()->Start();
    if (args.managers) AttachStartUpManagers(shell.managers());
    // The host's payment and login answers arrive here, as in the player.
    host->AddComponent<PayCallback>();
    auto simulator = args.host.Start(engine);
    struct Uninstall {
        bool on;
        ~Uninstall() {
            if (on) engine::AndroidPlayer::SetCurrentActivity(nullptr);
        }
    } uninstall{simulator != nullptr};

    if (!args.file.empty()) {
        fs::path file = fs::absolute(args.file);
        if (!fs::is_regular_file(file)) throw std::runtime_error("no such script: " + args.file);
        lua->loader->AddSearchPath(file.parent_path().string());
        try {
            lua->DoFile(file.string());
        } catch (const luabind::LuaException& e) {
            std::cerr << e.what() << std::endl;
            return 1;
        }
        int frames = 0;
        engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
            ++frames;
            if (g_interrupted || (args.flags.frames > 0 && frames >= args.flags.frames))
                engine.Quit();
        });
        if (!engine.quitRequested()) engine.Run();
    } else {
        // A prompt: each line runs as a chunk (a leading "=" returns its value), then one frame.
        lua->loader->AddSearchPath(fs::current_path().string());
        std::string line;
        while (!g_interrupted && !engine.quitRequested() &&
               (std::cout << "> " << std::flush, std::getline(std::cin, line))) {
            if (line.empty()) continue;
            std::string chunk = line[0] == '=' ? "return " + line.substr(1) : line;
            try {
                engine::ValueList r;
                try {
                    r = lua->DoString("return " + chunk, "=stdin");
                } catch (const luabind::LuaException&) {
                    r = lua->DoString(chunk, "=stdin");
                }
                for (size_t i = 0; i < r.size(); ++i)
                    std::cout << (i ? "\t" : "") << r[i].ToString();
                if (!r.empty()) std::cout << std::endl;
            } catch (const luabind::LuaException& e) {
                std::cerr << e.message() << std::endl;
            }
            engine.Step(1.f / 60.f);
        }
    }
    engine.NotifyApplicationQuit();
    return engine.application().exitCode();
}

void Setup(CLI::App& root) {
    auto* cmd =
        root.add_subcommand("lua",
                            "Run a Lua script in a headless shell (every export and module), "
                            "then the frame loop; without FILE, a prompt");
    auto args = std::make_shared<LuaArgs>();
    cmd->add_option("FILE", args->file, "Script to run");
    args->flags.Add(*cmd);
    cmd->add_flag("--managers", args->managers,
                  "Also attach every manager of the player's start-up (panels, sound, scenes, "
                  "atlases, network, resources, payment, game) without running the hot update");
    args->screen.Add(*cmd);
    args->host.Add(*cmd);
    cmd->add_option("--api-docs", args->apiDocs,
                    "Write the Lua API reference and editor stubs to DIR and exit");
    cmd->callback([args] {
        std::signal(SIGINT, OnSignal);
        try {
            app::SetExitCode(RunLua(*args));
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
        std::signal(SIGINT, SIG_DFL);
    });
}

app::CommandRegistrar reg{"lua", Setup};

}  // namespace
