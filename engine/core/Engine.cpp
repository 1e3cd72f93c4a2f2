/*
 * Owns the scenes and subsystems and drives them one frame at a time. Run paces Tick by the steady
 * clock, while Step feeds it a given delta. Tick goes through input, fixed steps, Start, Update,
 * routines, tweens, LateUpdate, layout, rendering, GUI, end of frame and deferred destroys, in
 * that order, and hooks join at their phase. Subsystems behind the lazy accessors are built on
 * first use, and component callbacks run through Guarded, so an exception is logged and the frame
 * goes on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/CoreLog.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/gui/GUI.h"
#include "engine/log/LogMessageStream.h"
#include "engine/physics/Physics.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ClipperRegistry.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace lumora::engine {

namespace {
// Keeps one throwing callback from cutting the frame short. An exception that escaped Tick would
// leave m_inTick set, and Step would then refuse later calls.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        CoreLog(CoreLogLevel::Error, std::string(what) + ": " + e.what());
    } catch (...) {
        CoreLog(CoreLogLevel::Error, std::string(what) + ": unknown exception");
    }
}
}  // namespace

Engine::Engine(PlatformProfile profile)
    : m_profile(std::move(profile)),
      m_console(Debug::console()),
      m_application(m_profile),
      m_screen(m_profile),
      m_systemInfo(m_profile),
      m_prefs(m_profile.persistentDataPath, &m_console),
      m_web(&m_console),
      m_routines(m_time),
      m_sdk(&m_console) {
    m_startClock = std::chrono::steady_clock::now();
    // Only sets a flag: the current frame runs to its end, and the loops in Run and RunFrames test
    // it afterwards.
    m_application.SetQuitHandler([this](int) { m_quit = true; });
    // Created first so that it sits at index 0, which the destructor's backward walk reaches last.
    m_scenes.push_back(std::make_unique<Scene>(*this, "DontDestroyOnLoad", m_nextSceneHandle++));
    m_persistent = m_scenes.back().get();
    m_active = &CreateScene("Main");
    // An output asked for is chosen now, so its one start-up line comes first.
    if (m_profile.realClock || m_profile.audioOutput != "none") audio();
}

// The first call also opens the output and adds the mixer's end-of-frame hook, so under a manual
// clock with output "none" nothing is mixed until someone asks for audio.
AudioSystem& Engine::audio() {
    if (!m_audio) m_audio = std::make_unique<AudioSystem>(*this);
    return *m_audio;
}

TweenManager& Engine::tweens() {
    if (!m_tweens) m_tweens = std::make_unique<TweenManager>(*this);
    return *m_tweens;
}

RenderSettings& Engine::renderSettings() {
    if (!m_renderSettings) m_renderSettings = std::make_unique<RenderSettings>();
    return *m_renderSettings;
}

GUI& Engine::gui() {
    if (!m_gui) m_gui = std::make_unique<GUI>(*this);
    return *m_gui;
}

ClipperRegistry& Engine::clipping() {
    if (!m_clipping) m_clipping = std::make_unique<ClipperRegistry>();
    return *m_clipping;
}

// Tick delivers queued messages only once this stream exists.
LogMessageStream& Engine::logMessages() {
    if (!m_logMessages) m_logMessages = std::make_unique<LogMessageStream>(m_console);
    return *m_logMessages;
}

Physics2D& Engine::physics2D() {
    if (!m_physics2D) m_physics2D = std::make_unique<Physics2D>(*this);
    return *m_physics2D;
}

Physics& Engine::physics() {
    if (!m_physics) m_physics = std::make_unique<Physics>(*this);
    return *m_physics;
}

Resources& Engine::resources() {
    if (!m_resources) m_resources = std::make_unique<Resources>(*this);
    return *m_resources;
}

SceneManager& Engine::scenes() {
    if (!m_sceneManager) m_sceneManager = std::make_unique<SceneManager>(*this);
    return *m_sceneManager;
}

// Tick runs the layout pass only after the first call here; `clipping` and `gui` work the same
// way.
LayoutRebuilder& Engine::layout() {
    if (!m_layout) m_layout = std::make_unique<LayoutRebuilder>();
    return *m_layout;
}

Engine::~Engine() {
    m_lifetime.reset();
    m_tearingDown = true;
    // Active scenes first, the persistent one last, each object with its OnDisable/OnDestroy.
    for (size_t i = m_scenes.size(); i-- > 0;) {
        // Walks a copy, so roots removed from the scene during destruction do not disturb the
        // loop.
        auto roots = m_scenes[i]->m_roots;
        for (auto& r : roots) DestroyImmediate(r.get());
        m_scenes[i]->m_roots.clear();
    }
    m_pendingDestroy.clear();
    m_resources.reset();  // cached templates still name this engine
    m_physics2D.reset();  // every body went with its object above
    m_physics.reset();
    m_routines.StopAll();
    m_tweens.reset();
    // Reset while m_hooks still exists, because the AudioSystem destructor calls RemoveFrameHook.
    // Objects went first, so their sources could still unregister.
    m_audio.reset();
    m_logMessages.reset();
}

FrameHookId Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    // Returns 0 when refused; 0 is also the mark of a removed hook, which RunHooks skips.
    if (!fn || phase >= FramePhase::Count) return 0;
    FrameHookId id = m_nextHookId++;
    m_hooks[static_cast<int>(phase)].push_back(
        {id, std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void Engine::RemoveFrameHook(FrameHookId id) {
    for (auto& list : m_hooks)
        for (auto& h : list)
            if (h.id == id) {
                h.id = 0;  // dropped after the current dispatch, never called again
                m_hookHoles = true;
                return;
            }
}

void Engine::RunHooks(FramePhase p) {
    auto& list = m_hooks[static_cast<int>(p)];
    // The count is fixed up front, so a hook added meanwhile waits for the phase's next run.
    // Access goes by index because such an addition may reallocate the list.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (list[i].id == 0) continue;
        // Hold the callable: the hook may remove itself or add others while it runs.
        auto fn = list[i].fn;
        Guarded("frame hook", [&] { (*fn)(); });
    }
}

void Engine::Step(float dt) {
    if (m_inTick) {
        CoreLog(CoreLogLevel::Error, "Engine::Step called from inside a frame");
        return;
    }
    // Negative and NaN deltas both become 0.
    if (!(dt >= 0)) dt = 0;
    double real =
        m_profile.realClock
            ? std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startClock).count()
            : m_time.m_realtime + dt;
    Tick(dt, real);
}

// Unlike Run, this does not clear m_quit, so no frame runs after a quit request until Run has
// reset it.
void Engine::RunFrames(int n, float dt) {
    for (int i = 0; i < n && !m_quit; ++i) Step(dt);
}

// Tests before each step and once more after the last, so a limit of 3 means up to 3 steps and 4
// tests. A quit request does not end the loop.
bool Engine::RunUntil(const std::function<bool()>& pred, int frameLimit, float dt) {
    for (int i = 0; i < frameLimit; ++i) {
        if (pred()) return true;
        Step(dt);
    }
    return pred();
}

void Engine::Run() {
    using clock = std::chrono::steady_clock;
    // Cleared so that the loop can be entered again after an earlier quit, with its own
    // OnApplicationQuit.
    m_quit = false;
    m_quitNotified = false;
    auto last = clock::now();
    while (!m_quit) {
        auto frameStart = clock::now();
        float dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        // Limits the jump after a stall: with a maximum of 0.1, a 2 s hang moves game time by 0.1
        // s, while the realtime passed to Tick still covers all of it.
        if (dt > m_time.m_maximumDeltaTime) dt = m_time.m_maximumDeltaTime;
        Tick(dt, std::chrono::duration<double>(frameStart - m_startClock).count());
        int fps = m_profile.targetFrameRate;
        if (fps <= 0) {
            // The platform default: phones pace at 30, everything else at 60 (there is no vsync
            // to wait on headless, and an unpaced loop would spin a core).
            bool phone = m_profile.platform == RuntimePlatform::Android ||
                         m_profile.platform == RuntimePlatform::IPhonePlayer;
            fps = phone ? 30 : 60;
        }
        // The deadline counts from the frame's start, so work is included: at 60 fps, 5 ms of work
        // leaves about 11.7 ms of sleep, and a late frame does not wait.
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<clock::duration>(
                                                       std::chrono::duration<double>(1.0 / fps)));
    }
}

void Engine::Tick(float dt, double realNow) {
    m_inTick = true;
    Time& t = m_time;
    ++t.m_frameCount;
    t.m_unscaledDeltaTime = dt;
    t.m_deltaTime = dt * t.m_timeScale;
    t.m_frameDeltaTime = t.m_deltaTime;
    // Moving average with a weight of 0.2 for the new frame: 0.020 followed by 0.030 gives 0.022.
    // The first frame seeds it.
    t.m_smoothDeltaTime =
        t.m_frameCount == 1 ? t.m_deltaTime : t.m_smoothDeltaTime * 0.8f + t.m_deltaTime * 0.2f;
    t.m_unscaledTime += dt;
    t.m_time += t.m_deltaTime;
    t.m_frameTime = t.m_time;
    t.m_realtime = realNow;

    // 1. input and pointer events
    Guarded("input", [&] { m_input.BeginFrame(dt); });
    if (m_logMessages) Guarded("log messages", [this] { m_logMessages->DeliverQueued(); });
    RunHooks(FramePhase::Input);
    // 2. fixed steps due
    FixedSteps();
    // 3. Start of new components, 4. Update
    RunStarts();
    // The size is taken once, so components that join during the loop get their first Update next
    // frame. Null entries are skipped here and left to Compact once the loop is over.
    for (size_t i = 0, n = m_update.size(); i < n; ++i) {
        // Components live apart on the heap: fetch a few ahead so the call does not wait.
        if (i + 8 < n) __builtin_prefetch(m_update[i + 8]);
        if (Component* c = m_update[i]) Guarded("Update", [c] { c->Update(); });
    }
    m_update.Compact();
    RunHooks(FramePhase::Update);
    // 5. routines waiting for a frame, seconds or a request
    Guarded("web",
            [this] { m_web.DrainCompletions(); });  // completions are observed here, on this thread
    Guarded("routines", [this] { m_routines.RunFrame(); });
    // 6. tweens, 7. LateUpdate
    RunHooks(FramePhase::Tween);
    for (size_t i = 0, n = m_lateUpdate.size(); i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(m_lateUpdate[i + 8]);
        if (Component* c = m_lateUpdate[i]) Guarded("LateUpdate", [c] { c->LateUpdate(); });
    }
    m_lateUpdate.Compact();
    RunHooks(FramePhase::LateUpdate);
    // 8. layout, rendering, immediate GUI
    if (m_layout) Guarded("layout", [this] { m_layout->Run(); });
    RunHooks(FramePhase::Layout);
    if (m_clipping) Guarded("clipping", [this] { m_clipping->Cull(); });
    RunHooks(FramePhase::Render);
    if (m_gui) Guarded("GUI", [this] { m_gui->Frame(); });
    RunHooks(FramePhase::GUI);
    // 9. end of frame
    Guarded("routines", [this] { m_routines.RunEndOfFrame(); });
    RunHooks(FramePhase::EndOfFrame);
    // 10. deferred destroys
    RunDestroys();

    // Holes are erased only here, after the last phase, because erasing during RunHooks would
    // shift the entries it is indexing.
    if (m_hookHoles) {
        for (auto& list : m_hooks)
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [](const FrameHook& h) { return h.id == 0; }),
                       list.end());
        m_hookHoles = false;
    }
    // Comes after the destroys, so objects removed in the final frame are not notified.
    if (m_quit) NotifyApplicationQuit();
    m_inTick = false;
}

void Engine::FixedSteps() {
    Time& t = m_time;
    // Scaled time collects here and is spent in whole steps: 0.05 with a step of 0.02 runs two and
    // carries 0.01 to the next frame.
    t.m_accumulator += t.m_deltaTime;
    const double fdt = t.m_fixedDeltaTime;
    // The real clock caps the catch-up so a slow frame cannot snowball; the manual clock runs
    // every step it was given.
    int maxSteps = m_profile.realClock
                       ? std::max(1, static_cast<int>(t.m_maximumDeltaTime / fdt + 0.5))
                       : 1 << 30;
    int steps = 0;
    // The tolerance lets a step run that rounding error left just short of due.
    while (t.m_accumulator + 1e-6 >= fdt) {
        // Beyond the cap the backlog is dropped, not postponed: a maximum delta of 0.1 with a step
        // of 0.02 allows 5 steps, and the sixth pass empties the accumulator.
        if (steps++ >= maxSteps) {
            t.m_accumulator = 0;
            break;
        }
        t.m_accumulator -= fdt;
        t.m_fixedTime += fdt;
        t.m_fixedUnscaledTime += fdt;
        t.m_inFixed = true;
        // During a step, time and deltaTime read as fixed values; both are restored below so that
        // Update sees the frame's own.
        t.m_deltaTime = static_cast<float>(fdt);
        double frameTime = t.m_time;
        t.m_time = t.m_fixedTime;
        for (size_t i = 0, n = m_fixedUpdate.size(); i < n; ++i)
            if (Component* c = m_fixedUpdate[i]) Guarded("FixedUpdate", [c] { c->FixedUpdate(); });
        m_fixedUpdate.Compact();
        RunHooks(FramePhase::FixedUpdate);
        Guarded("routines", [this] { m_routines.RunFixed(); });
        t.m_time = frameTime;
        t.m_deltaTime = t.m_frameDeltaTime;
        t.m_inFixed = false;
    }
    // The tolerance can leave a tiny negative rest, such as 0.0199995 - 0.02.
    if (t.m_accumulator < 0) t.m_accumulator = 0;
}

void Engine::RunStarts() {
    // The size is read again on each pass, so a component queued by another's Start is started in
    // this same frame.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i];
        if (!c) continue;
        // The slot is given up before Start runs, so the component no longer counts as queued
        // while its own code executes.
        m_startQueue[i] = nullptr;
        c->m_startSlot = -1;
        // Holds a reference, so `c` stays valid for the check below even if Start destroys it.
        auto keep = std::static_pointer_cast<Component>(c->shared_from_this());
        c->m_started = true;
        Guarded("Start", [c] { c->Start(); });
        // Joins the update lists only now, after Start, and only if Start did not disable or
        // destroy it.
        if (c->m_live && !c->destroyed()) AddToLists(*c);
    }
    m_startQueue.clear();
}

void Engine::SetPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    std::vector<std::shared_ptr<Component>> live;
    // Collected before any callback runs, as callbacks may change the hierarchy. The shared
    // pointers keep the components alive, and m_live is tested again because an earlier callback
    // may have disabled a later one.
    CollectLive(live);
    for (auto& c : live)
        if (c->m_live) Guarded("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::SetFocus(bool focused) {
    if (m_focused == focused) return;
    m_focused = focused;
    std::vector<std::shared_ptr<Component>> live;
    CollectLive(live);
    for (auto& c : live)
        if (c->m_live) Guarded("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

void Engine::NotifyApplicationQuit() {
    // Limits the notice to one per run, even if more frames are stepped after the quit request.
    if (m_quitNotified) return;
    m_quitNotified = true;
    std::vector<std::shared_ptr<Component>> live;
    CollectLive(live);
    for (auto& c : live)
        if (c->m_live) Guarded("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

void Engine::CollectLive(std::vector<std::shared_ptr<Component>>& out) const {
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
        // An inactive object ends the walk for its whole subtree. Otherwise parents come before
        // children, scene by scene, starting with the persistent one.
        if (!g.activeInHierarchy()) return;
        for (auto& c : g.components())
            if (c->m_live) out.push_back(c);
        for (auto& child : g.transform()->children()) walk(*child);
    };
    for (auto& s : m_scenes)
        for (auto& r : s->m_roots) walk(*r);
}

}  // namespace lumora::engine
