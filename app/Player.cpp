/*
 * Builds the opening scene and runs the engine at its own pace until something ends it. The signal
 * handler only sets an atomic flag; an end-of-frame hook turns that flag into engine.Quit(), so a
 * signal ends the run between frames like any other quit.
 */
#include "app/Player.h"

#include <atomic>
#include <csignal>

#include "boot/Main.h"
#include "bridges/EffectPoint.h"
#include "core/Util.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace lumora::app {

namespace {
std::atomic<bool> g_interrupted{false};
void OnSignal(int) {
    g_interrupted = true;
}
}  // namespace

void BuildFirstScene(engine::Engine& engine, const std::string& projectName) {
    auto entry = engine::GameObject::Create("Main", engine);
    entry->AddComponent<EffectPoint>();
    entry->AddComponent<Util>();
    engine::GameObject::Create("GameManager", engine);
    entry->AddComponent<Main>()->ProjectName = projectName;
}

int RunPlayerLoop(engine::Engine& engine) {
    g_interrupted = false;
    auto hook = engine.AddFrameHook(engine::FramePhase::EndOfFrame, [&engine] {
        if (g_interrupted) engine.Quit();
    });
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine.Run();
    // With the default actions back, a further signal during the quit notification ends the
    // process at once.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    engine.RemoveFrameHook(hook);
    engine.NotifyApplicationQuit();
    return engine.application().exitCode();
}

}  // namespace lumora::app
