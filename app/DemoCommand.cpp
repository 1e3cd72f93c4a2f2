// `lumora demo`: publishes the demo hall, serves it and its game server on loopback, and runs the
// player against them headless, showing in the terminal what the update panel shows, taking the
// player into the Fish game and back, and leaving three pictures in its work folder: update.png
// (the panel mid-update), hall.png (the hall) and fish.png (the Fish game).
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Command.h"
#include "app/DemoShop.h"
#include "app/DemoSubGame.h"
#include "app/HostFlags.h"
#include "app/PlatformFlags.h"
#include "app/Player.h"
#include "app/ScreenFlags.h"
#include "app/UnpacedLoop.h"
#include "app/UpdateProgressView.h"
#include "core/AppConst.h"
#include "core/ManagerName.h"
#include "core/NotiConst.h"
#include "core/ShellContext.h"
#include "engine/core/Engine.h"
#include "engine/host/HostSimulator.h"
#include "engine/render/FrameRenderer.h"
#include "hotupdate/GameManager.h"
#include "tools/DemoGameServer.h"
#include "tools/Publisher.h"
#include "tools/ServeModule.h"

namespace {

using namespace lumora;
namespace fs = std::filesystem;

// Static initialisation runs before main: the closest this process can see of its own start.
const auto g_processStart = std::chrono::steady_clock::now();

// Resident memory of this process in megabytes (VmRSS), 0 when unknown.
double ResidentMegabytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return static_cast<double>(kb) / 1024.0;
}

struct DemoArgs {
    std::string source;
    std::string work;
    int timeoutSeconds = 120;
    bool unpaced = false;
    bool untilInitOk = false;
    bool quiet = false;
    std::string audio = "device";
    app::ScreenFlags screen;
    app::HostFlags host;
};

fs::path DefaultSource() {
    fs::path built = fs::path(LUMORA_SOURCE_DIR) / "demo";
    if (fs::is_directory(built)) return built;
    return fs::current_path() / "demo";
}

fs::path DefaultWork() {
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (!ec) return exe.parent_path().parent_path() / "demo";
    return fs::current_path() / "lumora-demo";
}

int RunDemo(const DemoArgs& args) {
    const fs::path source = args.source.empty() ? DefaultSource() : fs::path(args.source);
    const fs::path work = fs::absolute(args.work.empty() ? DefaultWork() : fs::path(args.work));
    if (!fs::is_regular_file(source / "project.json"))
        throw std::runtime_error("no demo content at " + source.string() +
                                 " (project.json missing)");
    const fs::path published = work / "published";
    const fs::path data = work / "data";
    const bool firstRun = !fs::exists(data);
    fs::create_directories(published / "server");

    // 1. The content server on a free loopback port, then the content pointed at it.
    tools::ContentServer::Options serverOptions;
    serverOptions.log = [&args](const std::string& line) {
        if (!args.quiet) std::cout << "[content] " << line << std::endl;
    };
    const auto server = tools::LoadContentServer(published / "server", serverOptions);
    server->Start();
    std::cout << "[demo] publishing " << source.string() << " for " << server->url() << std::endl;
    tools::Publisher::Options publishOptions;
    publishOptions.baseUrl = server->url();
    tools::Publisher::Publish(source, published, publishOptions);

    // 2. The game server the hall logs in to after Game.OnInitOK.
    DemoGameServer gameServer;
    const int gamePort = gameServer.Start("127.0.0.1", 0);
    AppConst::SocketAddress = "127.0.0.1";
    AppConst::SocketPort = gamePort;
    std::cout << "[demo] game server on 127.0.0.1:" << gamePort << std::endl;
    std::cout << "[demo] player data in " << data.string()
              << (firstRun ? " (first run)" : " (reused)") << std::endl;

    // 3. The player, headless, against the published installation.
    app::PlatformFlags flags;
    flags.install = (published / "install").string();
    flags.data = data.string();
    flags.audio = args.audio;
    engine::PlatformProfile profile = flags.Profile();
    profile.realClock = !args.unpaced;
    profile.targetFrameRate = AppConst::GameFrameRate;
    ShellContext shell(std::move(profile));
    engine::Engine& engine = shell.engine();
    // A quit waits one frame, so a hall that leaves at once is still pictured first.
    bool quitting = false;
    engine.application().SetQuitHandler([&quitting](int) { quitting = true; });
    auto host = args.host.Start(engine);
    if (host) app::PlayDemoShop(engine, host);

    auto view = std::make_shared<app::UpdateProgressView>(std::cout);
    shell.controller().RegisterViewCommand(view, app::UpdateProgressView::MessageNames());

    const auto window = args.screen.Apply(engine);
    app::BuildFirstScene(engine, "Lumora");

    // The pictures: the update panel once its bar is well under way, the hall a few frames after
    // the hand-over (or just before it leaves). Requested during a frame's update, written once
    // that frame is drawn.
    const fs::path updateShot = work / "update.png", hallShot = work / "hall.png",
                   fishShot = work / "fish.png";
    for (const fs::path& p : {updateShot, hallShot, fishShot}) fs::remove(p);
    engine::FrameRenderer* renderer = engine::FrameRenderer::Ensure(engine);
    bool updatePictured = false, hallPictured = false;
    int framesSinceInit = -1, frame = 0, hallFrame = -1;
    // The trip into Fish starts once the hall's own picture is drawn.
    app::PlayDemoSubGame(
        engine, fishShot,
        [renderer](const fs::path& p) {
            if (renderer) renderer->RequestScreenshot(p.string());
        },
        [&] { return !renderer || (hallPictured && frame > hallFrame); });
    engine.AddFrameHook(engine::FramePhase::Update, [&] {
        ++frame;
        if (!renderer) return;
        const float p = view->progress();
        if (!updatePictured && p >= 0.3f && p < 1.f) {
            renderer->RequestScreenshot(updateShot.string());
            updatePictured = true;
        }
        auto gm = shell.managers().Get<GameManager>(ManagerName::Game);
        if (gm && gm->initialize) ++framesSinceInit;
        if (!hallPictured && (framesSinceInit >= 5 || (framesSinceInit >= 0 && quitting))) {
            renderer->RequestScreenshot(hallShot.string());
            hallPictured = true;
            hallFrame = frame;
        }
    });

    const auto started = std::chrono::steady_clock::now();
    bool timedOut = false;
    bool reported = false;
    engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&] {
        // Measured once, at the end of the frame of the hand-over (read by bench/demo).
        if (!reported) {
            auto gm = shell.managers().Get<GameManager>(ManagerName::Game);
            if (gm && gm->initialize) {
                reported = true;
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - g_processStart)
                                      .count();
                std::printf(
                    "[demo] Game.OnInitOK after %.0f ms from process start; resident memory %.1f "
                    "MB\n",
                    ms, ResidentMegabytes());
                std::fflush(stdout);
                if (args.untilInitOk) engine.Quit();
            }
        }
        // Once the hall's picture is drawn (or when there is no hall to picture).
        if (quitting && (!renderer || framesSinceInit < 0 || (hallPictured && frame > hallFrame)))
            engine.Quit();
        if (std::chrono::steady_clock::now() - started >
            std::chrono::seconds(args.timeoutSeconds)) {
            timedOut = true;
            engine.Quit();
        }
    });
    const int exitCode = args.unpaced ? app::RunUnpacedLoop(engine, 1.f / engine.targetFrameRate())
                                      : app::RunPlayerLoop(engine);
    if (host) engine::AndroidPlayer::SetCurrentActivity(nullptr);
    gameServer.Stop();
    server->Stop();
    std::cout << "[demo] downloads this run: " << view->downloadedFiles() << " file(s)"
              << std::endl;
    for (const fs::path& p : {updateShot, hallShot, fishShot})
        std::cout << "[demo] " << (fs::exists(p) ? "picture " + p.string() : "no " + p.string())
                  << std::endl;
    if (timedOut) {
        app::PrintError("the demo did not finish within " + std::to_string(args.timeoutSeconds) +
                        " seconds");
        return 1;
    }
    return exitCode;
}

void Setup(CLI::App& root) {
    auto* cmd = root.add_subcommand("demo",
                                    "Publish the demo hall, serve it and its game server on "
                                    "loopback, and run the player against them");
    auto args = std::make_shared<DemoArgs>();
    cmd->add_option("--source", args->source,
                    "Demo content source tree (default: the repository's demo/)");
    cmd->add_option(
        "--work", args->work,
        "Folder for the published trees and the player's data (default: build/demo); a second run "
        "reuses its data and downloads nothing");
    cmd->add_option("--timeout", args->timeoutSeconds, "Give up after this many seconds")
        ->capture_default_str();
    cmd->add_flag("--quiet", args->quiet, "Do not print the content server's request log");
    cmd->add_flag("--unpaced", args->unpaced,
                  "Step frames at the frame rate's fixed time step without sleeping");
    cmd->add_flag("--until-initok", args->untilInitOk,
                  "Stop once Game.OnInitOK has run (what the start-up benchmark measures)");
    cmd->add_option("--audio", args->audio,
                    "Sound output: device (falls back to none), wav:FILE (what was mixed) or none")
        ->capture_default_str();
    args->screen.Add(*cmd);
    args->host.Add(*cmd);
    cmd->callback([args] {
        try {
            app::SetExitCode(RunDemo(*args));
        } catch (const std::exception& e) {
            app::PrintError(e.what());
            app::SetExitCode(1);
        }
    });
}

app::CommandRegistrar reg{"demo", Setup};

}  // namespace
