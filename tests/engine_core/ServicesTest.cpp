/*
 * Checks the services an Engine owns as a running frame sees them: input, web requests awaited by
 * a routine, the console, and the settings taken from a platform profile. Each test builds its own
 * Engine and looks at the result from game code or through the engine's accessors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/web/WebRequest.h"

namespace lumora::engine::test {
namespace {

class KeyWatcher : public MonoBehaviour {
public:
    std::vector<int> downFrames;
    void Update() override {
        if (engine().input().GetKeyDown(KeyCode::Escape))
            downFrames.push_back(engine().time().frameCount());
    }
};

TEST(EngineServices, InputStepsFirstInTheFrame) {
    Engine e;
    auto w = GameObject::Create("w", e)->AddComponent<KeyWatcher>();
    e.Step(0.f);
    // Injected between frames 1 and 2. Frame 2 sees it in Update, and GetKeyDown is false again in
    // frames 3 and 4, so only one number is stored.
    e.input().InjectKeyPress(KeyCode::Escape);
    e.RunFrames(3);
    EXPECT_EQ(w->downFrames, (std::vector<int>{2}));
}

TEST(EngineServices, RoutineAwaitsAWebRequestCompletedInTheRoutineStep) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() /
               ("lumora_engine_core_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // request starts.
    std::ofstream(dir / "hello.txt") << "hello";
    Engine e;
    std::string got;
    // Stays -1 until the routine finishes; the loop below runs on that.
    int frame = -1;
    auto fetch = [](std::string url, std::string* out, int* at, Engine* eng) -> Routine {
        auto req = eng->web().Get(url);
        co_await req;
        *out = req->succeeded() ? std::string(req->text()) : "error: " + req->error();
        *at = eng->time().frameCount();
    };
    auto owner = GameObject::Create("o", e)->AddComponent<MonoBehaviour>();
    owner->StartCoroutine(fetch("file://" + (dir / "hello.txt").string(), &got, &frame, &e));
    // The limit of 200 rounds turns a request that never completes into a failed expectation
    // rather than a hang.
    for (int i = 0; i < 200 && frame < 0; ++i) {
        e.web().WaitForCompletion(std::chrono::milliseconds(100));
        e.Step(0.f);
    }
    EXPECT_EQ(got, "hello");
    EXPECT_EQ(frame, e.time().frameCount());  // resumed in the frame that drained it
    std::filesystem::remove_all(dir);
}

TEST(EngineServices, EngineConsoleIsTheCurrentDebugConsole) {
    Engine e;
    std::vector<std::string> seen;
    e.console().SetPrintEnabled(false);
    e.console().Subscribe(
        [&](const std::string& m, const std::string&, LogType) { seen.push_back(m); });
    // Debug takes no engine, so the message arrives only if building the Engine made its console
    // the current one.
    Debug::Log("through Debug");
    GameObject::Create("x", e)->transform()->GetChild(3);  // an engine-core error
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "through Debug");
}

TEST(EngineServices, ProfileReachesApplicationAndScreen) {
    PlatformProfile p;
    p.platform = RuntimePlatform::Android;
    p.screenWidth = 1920;
    p.screenHeight = 1080;
    p.targetFrameRate = 30;
    Engine e(p);
    EXPECT_EQ(e.application().platform(), RuntimePlatform::Android);
    EXPECT_EQ(e.screen().width(), 1920);
    EXPECT_EQ(e.targetFrameRate(), 30);
    // The profile gives only the starting value; a later setting replaces it.
    e.application().setTargetFrameRate(60);
    EXPECT_EQ(e.targetFrameRate(), 60);
}

}  // namespace
}  // namespace lumora::engine::test
