/*
 * Steps the engine with a fixed time step, without sleeping between frames, until a quit is
 * requested or a signal sets the flag.
 */
#include "app/UnpacedLoop.h"

#include <atomic>
#include <chrono>
#include <csignal>

#include "engine/core/Engine.h"

namespace lumora::app {

namespace {
std::atomic<bool> g_interrupted{false};
void OnSignal(int) {
    g_interrupted = true;
}
}  // namespace

int RunUnpacedLoop(engine::Engine& engine, float dt) {
    g_interrupted = false;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!engine.quitRequested() && !g_interrupted) {
        // Waits up to one second for a web request, then steps anyway, so a stalled request slows
        // the frames but cannot stop them.
        if (engine.web().pendingCount() > 0)
            engine.web().WaitForCompletion(std::chrono::milliseconds(1000));
        engine.Step(dt);
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    engine.NotifyApplicationQuit();
    return engine.application().exitCode();
}

}  // namespace lumora::app
