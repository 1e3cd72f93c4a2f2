#include <csignal>
#include <atomic>
#include <iostream>

#include "app/Command.h"
#include "app/PlatformFlags.h"
#include "bridges/EffectPoint.h"
#include "core/AppConst.h"
#include "core/Main.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace lumora;

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

struct RunArgs {
    app::PlatformFlags flags;
    std::string project = "Lumora";
};

int Run(const RunArgs& args) {
    engine::PlatformProfile profile = args.flags.Profile();
    profile.realClock = true;
    if (profile.targetFrameRate <= 0) profile.targetFrameRate = AppConst::GameFrameRate;
    engine::Engine engine(std::move(profile));
    engine.application().SetQuitHandler([&engine](int) { engine.Quit(); });

    // The first scene: the entry object and the manager host.
    auto entry = engine::GameObject::Create("Main", &engine);
    entry->AddComponent<EffectPoint>();
    entry->AddComponent<Util>();
    engine::GameObject::Create("GameManager", &engine);
    entry->AddComponent<Main>()->ProjectName = args.project;

    int frames = 0;
    engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
        ++frames;
        if (g_interrupted || (args.flags.frames > 0 && frames >= args.flags.frames)) engine.Quit();
    });
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine.Run();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    engine.prefs().Save();
    return engine.application().exitCode();
}

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand("run", "Run the player: the first scene, the start-up chain and the frame loop");
    auto args = std::make_shared<RunArgs>();
    args->flags.Add(*cmd);
    cmd->add_option("--project", args->project, "Project name given to Main (empty: nothing starts)")
        ->capture_default_str();
    cmd->callback([args] {
        try {
            app::SetExitCode(Run(*args));
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"run", Setup};

}  // namespace
