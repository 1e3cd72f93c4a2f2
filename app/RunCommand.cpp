#include <iostream>

#include "app/Command.h"
#include "app/PlatformFlags.h"
#include "app/Player.h"
#include "app/ScreenFlags.h"
#include "core/AppConst.h"
#include "engine/core/Engine.h"

namespace {

using namespace lumora;

struct RunArgs {
    app::PlatformFlags flags;
    std::string project = "Lumora";
    app::ScreenFlags screen;
};

int Run(const RunArgs& args) {
    engine::PlatformProfile profile = args.flags.Profile();
    profile.realClock = true;
    if (profile.targetFrameRate <= 0) profile.targetFrameRate = AppConst::GameFrameRate;
    engine::Engine engine(std::move(profile));
    engine.application().SetQuitHandler([&engine](int) { engine.Quit(); });

    args.screen.Apply(engine);
    app::BuildFirstScene(engine, args.project);
    int frames = 0;
    engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
        ++frames;
        if (args.flags.frames > 0 && frames >= args.flags.frames) engine.Quit();
    });
    return app::RunPlayerLoop(engine);
}

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand(
        "run", "Run the player: the first scene, the start-up chain and the frame loop");
    auto args = std::make_shared<RunArgs>();
    args->flags.Add(*cmd);
    args->screen.Add(*cmd);
    cmd->add_option("--project", args->project,
                    "Project name given to Main (empty: nothing starts)")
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
