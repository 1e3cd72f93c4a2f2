/*
 * Registers the "run" command, which starts the player and reports through its exit status how far
 * the start-up got. Run applies the static settings, builds the shell and its engine, adds the
 * optional host, window and first scene, then hands control to the paced or the unpaced loop. An
 * end-of-frame hook watches the Lua manager meanwhile and records whether Game.OnInitOK was
 * reached or an entry script failed. Those records, not the loop's result alone, decide the
 * status.
 */
#include <iostream>
#include <memory>

#include "app/Command.h"
#include "app/HostFlags.h"
#include "app/PlatformFlags.h"
#include "app/Player.h"
#include "app/ScreenFlags.h"
#include "app/StaticSetting.h"
#include "app/UnpacedLoop.h"
#include "app/UpdateProgressView.h"
#include "core/AppConst.h"
#include "core/ManagerName.h"
#include "core/ShellContext.h"
#include "engine/core/Engine.h"
#include "engine/host/HostSimulator.h"
#include "engine/scene/GameObject.h"
#include "luahost/LuaManager.h"

namespace {

using namespace lumora;

// The exit statuses a development run or a CI job can tell apart.
constexpr int kEntryScriptFailed = 3;
constexpr int kInitOkNotReached = 4;

struct RunArgs {
    app::PlatformFlags flags;
    app::HostFlags host;
    std::string project = "Lumora";
    std::vector<std::string> settings;
    bool unpaced = false;
    bool untilInitOk = false;
    bool quiet = false;
    app::ScreenFlags screen;
};

int Run(const RunArgs& args) {
    // Done before the shell exists, so a malformed setting throws early and Setup's callback ends
    // with status 1.
    for (const auto& s : args.settings) app::ApplyStaticSetting(s);
    engine::PlatformProfile profile = args.flags.Profile();
    profile.realClock = !args.unpaced;
    // A rate of zero or less counts as not given; it has to be replaced before the profile is
    // moved into the shell.
    if (profile.targetFrameRate <= 0) profile.targetFrameRate = AppConst::GameFrameRate;
    ShellContext shell(std::move(profile));
    engine::Engine& engine = shell.engine();
    // Every start fetches its configuration: the request thread gets ready while the first scene
    // and the managers are built.
    engine.web().StartWorker();
    // The handler ignores the code it is given, because both loops return application().exitCode()
    // when they end.
    engine.application().SetQuitHandler([&engine](int) { engine.Quit(); });
    auto host = args.host.Start(engine);

    auto view = std::make_shared<app::UpdateProgressView>(std::cout);
    if (!args.quiet)
        shell.controller().RegisterViewCommand(view, app::UpdateProgressView::MessageNames());

    const auto window = args.screen.Apply(engine);
    app::BuildFirstScene(engine, args.project);
    if (!args.settings.empty()) {
        if (auto entry = engine.FindGameObject("Main"))
            entry->AddComponent<app::StaticSettings>()->assignments = args.settings;
    }

    // The hook below captures these locals by reference, so they must stay in scope until the loop
    // has returned.
    int frames = 0;
    bool reached = false;
    std::string entryError;
    engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
        ++frames;
        // Looked up anew in each frame, since the manager may not exist yet in the early ones.
        auto lua = shell.managers().Get<LuaManager>(ManagerName::Lua);
        // The reached flag makes this a one-time event, so the message names the first frame in
        // which the state was seen.
        if (lua && !reached && lua->initOkReached()) {
            reached = true;
            std::cout << "[run] Game.OnInitOK reached in frame " << frames << std::endl;
            if (args.untilInitOk) engine.Quit();
        }
        // Comparing with the last message prints a lasting error once instead of in every frame.
        // The run goes on, so OnInitOK may still be reached later.
        if (lua && !lua->entryError().empty() && lua->entryError() != entryError) {
            entryError = lua->entryError();
            std::cout << "[run] an entry script failed to load: " << entryError << std::endl;
        }
        // The count already includes the current frame: with --frames 10 the quit is requested at
        // the end of the tenth. Zero or less means no limit.
        if (args.flags.frames > 0 && frames >= args.flags.frames) engine.Quit();
    });
    // The unpaced loop gets a fixed step, for example 1/30 s, about 0.033, at a target rate of 30.
    const int code = args.unpaced ? app::RunUnpacedLoop(engine, 1.f / engine.targetFrameRate())
                                  : app::RunPlayerLoop(engine);
    // Clears the current activity while the host object is still alive; it goes when this function
    // returns.
    if (host) engine::AndroidPlayer::SetCurrentActivity(nullptr);
    if (!args.quiet)
        std::cout << "[run] downloads this run: " << view->downloadedFiles() << " file(s)"
                  << std::endl;
    shell.controller().RemoveViewCommand(view, app::UpdateProgressView::MessageNames());
    // The order of these checks matters. Reaching OnInitOK wins even if an entry script error was
    // seen, and an empty project starts nothing, so it cannot fail to get there. Only then does a
    // script error give 3, and anything else 4.
    if (reached) return code;
    if (args.project.empty()) return code;
    if (!entryError.empty()) {
        app::PrintError("an entry script failed to load; Game.OnInitOK was not called");
        return kEntryScriptFailed;
    }
    app::PrintError("Game.OnInitOK was not reached in " + std::to_string(frames) + " frame(s)");
    return kInitOkNotReached;
}

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand(
        "run", "Run the player: the first scene, the start-up chain and the frame loop");
    // Kept alive by the callback's copy, which matters during the run too: the screenshot hook
    // points into args->screen.
    auto args = std::make_shared<RunArgs>();
    args->flags.Add(*cmd);
    args->screen.Add(*cmd);
    args->host.Add(*cmd);
    cmd->add_option("--project", args->project,
                    "Project name given to Main (empty: nothing starts)")
        ->capture_default_str();
    cmd->add_option("--set", args->settings,
                    "Class.Field=value: set a static field scripts see, e.g. "
                    "AppConst.SocketAddress=127.0.0.1 (repeatable; applied again right after "
                    "Main starts)");
    cmd->add_flag("--unpaced", args->unpaced,
                  "Step frames at the fixed time step 1/GameFrameRate without sleeping (a frame "
                  "waits only for web requests already out)");
    cmd->add_flag("--until-initok", args->untilInitOk,
                  "Stop (exit status 0) once Game.OnInitOK has run");
    cmd->add_flag("--quiet", args->quiet,
                  "Do not print the update's progress, status lines, tips and download summary");
    cmd->footer(
        "Exit status: 0 once Game.OnInitOK was reached (or the script's Application.Quit "
        "code); 1 for a bad option or a failure before the run; 3 when an entry script failed "
        "to load; 4 when Game.OnInitOK was not reached within --frames (or before the run "
        "ended).");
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
