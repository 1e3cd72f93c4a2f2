#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SdlEvents.h"
#include "Xvfb.h"
#include "engine/core/Engine.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GameWindow.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

using namespace lumora::engine;
using lumora::engine::test::Xvfb;

namespace {

// Writes what the application and the touches do, frame by frame.
class Watcher : public MonoBehaviour {
public:
    std::vector<std::string>* log = nullptr;
    void Update() override {
        const Input& in = engine().input();
        for (const Touch& t : in.touches()) {
            if (t.phase == TouchPhase::Stationary) continue;
            static const char* kPhase[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            log->push_back(std::string(kPhase[static_cast<int>(t.phase)]) + "#" +
                           std::to_string(t.fingerId) + (t.fromMouse ? "m" : "") + "@" +
                           std::to_string(static_cast<int>(t.position.x)) + "," +
                           std::to_string(static_cast<int>(t.position.y)) + "d" +
                           std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
                           std::to_string(static_cast<int>(t.deltaPosition.y)));
        }
    }
    void OnApplicationPause(bool p) override { log->push_back(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { log->push_back(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override {
        log->push_back("Quit@" + std::to_string(engine().time().frameCount()));
    }
};

PlatformProfile Small(RuntimePlatform platform = RuntimePlatform::LinuxPlayer) {
    PlatformProfile p;
    p.platform = platform;
    p.screenWidth = 160;
    p.screenHeight = 120;
    return p;
}

// One engine with a window on a private X server; events pushed through SDL's own queue are
// taken by the window at the end of a frame and seen by the frame after.
class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        if (x.display.empty()) GTEST_SKIP() << "no X server for the window test: " << x.problem;
        setenv("DISPLAY", x.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void Open(RuntimePlatform platform = RuntimePlatform::LinuxPlayer) {
        engine = std::make_unique<Engine>(Small(platform));
        watcher = GameObject::Create("Watcher", *engine)->AddComponent<Watcher>();
        watcher->log = &log;
        std::string error;
        window = GameWindow::Open(*engine, 160, 120, "lumora events", error);
        ASSERT_NE(window, nullptr) << error;
        engine->RunFrames(2);
        log.clear();
    }
    void TearDown() override {
        window.reset();  // before the engine it draws for
        watcher.reset();
        engine.reset();
    }
    SDL_Event Event(Uint32 type) const {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    void PushWindow(Uint8 what) {
        SDL_Event e = Event(SDL_WINDOWEVENT);
        e.window.windowID = window->windowId();
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    void PushMouse(Uint32 type, int px, int py) {
        test::PushMouse(window->windowId(), type, px, py);
    }
    void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e = Event(down ? SDL_KEYDOWN : SDL_KEYUP);
        e.key.windowID = window->windowId();
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    void PushText(Uint32 type, const char* utf8) {
        SDL_Event e = Event(type);
        char* dst = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
        SDL_strlcpy(dst, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE);
        if (type == SDL_TEXTINPUT)
            e.text.windowID = window->windowId();
        else
            e.edit.windowID = window->windowId();
        SDL_PushEvent(&e);
    }
    std::string Log() const {
        std::string s;
        for (const auto& l : log) s += (s.empty() ? "" : " ") + l;
        return s;
    }

    Xvfb x;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Watcher> watcher;
    std::unique_ptr<GameWindow> window;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(WindowEvents, TypingReachesInputStringInOrder) {
    Open();
    EXPECT_TRUE(SDL_IsTextInputActive());
    PushText(SDL_TEXTEDITING, "ni");
    engine->RunFrames(2);
    EXPECT_EQ(engine->input().compositionString(), "ni");
    EXPECT_EQ(engine->input().inputString(), "");

    PushText(SDL_TEXTINPUT, "你");  // the input method commits
    PushText(SDL_TEXTINPUT, "a");
    PushKey(SDLK_a, true);
    PushKey(SDLK_a, false);
    PushKey(SDLK_BACKSPACE, true);
    PushKey(SDLK_BACKSPACE, true, true);  // held: SDL repeats it
    PushKey(SDLK_BACKSPACE, false);
    PushKey(SDLK_RETURN, true);
    PushKey(SDLK_RETURN, false);
    PushKey(SDLK_KP_ENTER, true);
    engine->RunFrames(2);
    EXPECT_EQ(engine->input().inputString(), "你a\b\b\n\n");
    EXPECT_EQ(engine->input().compositionString(), "");
    EXPECT_TRUE(engine->input().GetKey(KeyCode::KeypadEnter));
    engine->RunFrames(1);
    EXPECT_EQ(engine->input().inputString(), "");  // one frame's characters only
}

TEST_F(WindowEvents, TheMouseIsATouchBesideRealFingers) {
    Open();
    PushMouse(SDL_MOUSEMOTION, 40, 30);
    PushMouse(SDL_MOUSEBUTTONDOWN, 40, 30);
    engine->RunFrames(3);
    PushMouse(SDL_MOUSEMOTION, 50, 20);
    engine->RunFrames(2);
    PushMouse(SDL_MOUSEBUTTONUP, 50, 20);
    engine->RunFrames(3);  // taken, seen Ended, gone
    // Screen y grows upwards: the window's row 30 of 120 is y 90.
    EXPECT_EQ(Log(), "Began#0m@40,90d0,0 Moved#0m@50,100d10,10 Ended#0m@50,100d0,0");
    EXPECT_EQ(engine->input().touchCount(), 0);

    log.clear();
    SDL_Event f = Event(SDL_FINGERDOWN);
    f.tfinger.fingerId = 5;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.5f;
    SDL_PushEvent(&f);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    engine->RunFrames(2);
    EXPECT_EQ(Log(), "Began#5@40,60d0,0 Began#0m@10,110d0,0");

    log.clear();
    engine->input().simulateTouchWithMouse = false;
    engine->RunFrames(2);
    EXPECT_EQ(Log(), "Canceled#0m@10,110d0,0");
    EXPECT_EQ(engine->input().touchCount(), 1);  // the finger stays
}

TEST_F(WindowEvents, FocusMinimiseAndResizeReachComponentsScreenAndScaler) {
    Open();
    auto canvasGo = GameObject::CreateUI("Canvas", *engine);
    auto canvas = canvasGo->AddComponent<Canvas>();
    auto scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {160, 120};
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);

    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    engine->RunFrames(1);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine->RunFrames(1);
    EXPECT_EQ(Log(), "Blur Pause Resume Focus");

    // A real resize through the X server.
    SDL_SetWindowSize(window->sdl(), 320, 240);
    ASSERT_TRUE(engine->RunUntil([&] { return engine->screen().width() == 320; }, 50));
    EXPECT_EQ(engine->screen().height(), 240);
    engine->RunFrames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(engine->renderer()->device().width(), 320);
    EXPECT_EQ(engine->renderer()->device().height(), 240);
}

// Closing the window is the player's quit: the frame that sees it ends with
// OnApplicationQuit, and no frame follows. An editor, which ignores Application.Quit, closes too.
TEST_F(WindowEvents, ClosingTheWindowQuitsThroughOnApplicationQuit) {
    struct Case {
        Uint32 how;  // SDL_QUIT, or the window's own close event
        RuntimePlatform platform;
    } cases[] = {{SDL_WINDOWEVENT, RuntimePlatform::LinuxPlayer},
                 {SDL_QUIT, RuntimePlatform::LinuxPlayer},
                 {SDL_WINDOWEVENT, RuntimePlatform::LinuxEditor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.how) + " on " + std::to_string(static_cast<int>(c.platform)));
        Open(c.platform);
        const int before = engine->time().frameCount();
        if (c.how == SDL_QUIT) {
            SDL_Event q = Event(SDL_QUIT);
            SDL_PushEvent(&q);
        } else {
            PushWindow(SDL_WINDOWEVENT_CLOSE);
        }
        engine->RunFrames(5);
        EXPECT_TRUE(engine->quitRequested());
        EXPECT_EQ(engine->time().frameCount(), before + 1);
        EXPECT_EQ(Log(), "Quit@" + std::to_string(before + 1));
        EXPECT_EQ(engine->application().exitCode(), 0);
        TearDown();
        log.clear();
    }
}

// A script's Application.Quit takes the same road as the closed window.
TEST_F(WindowEvents, ApplicationQuitEndsAWindowedRunTheSameWay) {
    Open();
    const int before = engine->time().frameCount();
    engine->application().Quit();
    engine->RunFrames(5);  // a quit asked between frames: the loop runs none
    EXPECT_EQ(engine->time().frameCount(), before);
    EXPECT_EQ(Log(), "");
    engine->NotifyApplicationQuit();  // as the player loop does after its last frame
    engine->NotifyApplicationQuit();
    EXPECT_EQ(Log(), "Quit@" + std::to_string(before));
}

namespace {

// Runs xdotool against the test's X server and waits: once it exits, the server has sent the
// events it made to the window's connection, and the next frame's pump takes them.
bool XdoTool(const std::vector<std::string>& args) {
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The X server's own pointer and keyboard, as a person at the desktop would use them.
TEST_F(WindowEvents, ARealPointerAndKeyboardReachTouchesAndTypedText) {
    if (!std::filesystem::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "xdotool is not installed (scripts/setup installs it)";
    Open();
    // No window manager: the keyboard follows the pointer, which the test puts over the window.
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window->sdl(), &wx, &wy);
    auto at = [&](int px, int py) {
        return std::vector<std::string>{"mousemove", "--sync", std::to_string(wx + px),
                                        std::to_string(wy + py)};
    };
    // SDL drops a click that comes within a few milliseconds of the window taking focus (the
    // click that focuses a window); here the focus follows the pointer, so that click counts.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    ASSERT_TRUE(XdoTool(at(40, 30)));
    engine->RunFrames(2);
    log.clear();
    auto run = [&](std::vector<std::string> args) {
        ASSERT_TRUE(XdoTool(args));
        engine->RunFrames(2);
    };
    run({"mousedown", "1"});
    run(at(50, 20));
    run({"mouseup", "1"});
    engine->RunFrames(1);
    EXPECT_EQ(Log(), "Began#0m@40,90d0,0 Moved#0m@50,100d10,10 Ended#0m@50,100d0,0");

    std::string typed;
    auto take = [&](std::vector<std::string> args) {
        ASSERT_TRUE(XdoTool(args));
        for (int i = 0; i < 2; ++i) {
            engine->RunFrames(1);
            typed += engine->input().inputString();
        }
    };
    take({"type", "ab"});
    take({"key", "BackSpace", "Return"});
    EXPECT_EQ(typed, "ab\b\n");
}
