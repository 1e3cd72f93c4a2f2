#include <iostream>

#include "app/Command.h"
#include "app/HostFlags.h"
#include "app/PlatformFlags.h"
#include "app/Player.h"
#include "core/AppConst.h"
#include "engine/core/Engine.h"
#include "engine/host/HostSimulator.h"

namespace {

using namespace lumora;

struct RunArgs {
    app::PlatformFlags flags;
    app::HostFlags host;
    std::string project = "Lumora";
};

int Run(const RunArgs& args) {
    engine::PlatformProfile profile = args.flags.Profile();
    profile.realClock = true;
    if (profile.targetFrameRate <= 0) profile.targetFrameRate = AppConst::GameFrameRate;
    engine::Engine engine(std::move(profile));
    engine.application().SetQuitHandler([&engine](int) { engine.Quit(); });
    auto host = args.host.Start(engine);

    app::BuildFirstScene(engine, args.project);
    int frames = 0;
    engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
        ++frames;
        if (args.flags.frames > 0 && frames >= args.flags.frames) engine.Quit();
    });
    int code = app::RunPlayerLoop(engine);
    if (host) engine::AndroidPlayer::SetCurrentActivity(nullptr);
    return code;
}

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand(
        "run", "Run the player: the first scene, the start-up chain and the frame loop");
    auto args = std::make_shared<RunArgs>();
    args->flags.Add(*cmd);
    args->host.Add(*cmd);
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
