#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/HookList.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Console.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/sdk/SdkServices.h"
#include "engine/web/WebRequestManager.h"

namespace lumora::engine {

class AudioSystem;
class ClipperRegistry;
class GUI;
class LogMessageStream;
class Component;
class EventSystem;
class FrameRenderer;
class GameObject;
class LayoutRebuilder;
class Object;
class Physics;
class Physics2D;
struct RenderSettings;
class Resources;
class Scene;
class SceneManager;
class TweenManager;

// What an engine belongs to above itself (the shell's context): opaque to the engine, found
// again by its owner through the engine a call is made for.
class EngineOwner {
public:
    virtual ~EngineOwner() = default;
};

// One game engine instance: scenes, frame loop, time and routines. Engine parts reach each
// other through the Engine they belong to.
class Engine {
public:
    // The profile says the platform, folders, screen and clock (manual unless realClock).
    explicit Engine(PlatformProfile profile = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Lets what may outlive the engine (an open bundle) see whether it still exists.
    std::weak_ptr<Engine* const> lifetime() const { return m_lifetime; }

    // --- Frame loop ---
    // One frame of dt unscaled seconds on the manual clock.
    void Step(float dt);
    void RunFrames(int n, float dt = 1.f / 60.f);
    // Steps until pred() holds (checked before each frame); false if frameLimit frames passed.
    bool RunUntil(const std::function<bool()>& pred, int frameLimit, float dt = 1.f / 60.f);
    // The real clock: frames paced to targetFrameRate until Quit().
    void Run();
    // Ends the loop after this frame; the frame ends with NotifyApplicationQuit().
    void Quit() { m_quit = true; }
    bool quitRequested() const { return m_quit; }
    bool realClock() const { return m_profile.realClock; }
    int targetFrameRate() const { return m_profile.targetFrameRate; }
    void setTargetFrameRate(int fps) { m_profile.targetFrameRate = fps; }

    FrameHookId AddFrameHook(FramePhase phase, std::function<void()> fn);
    void RemoveFrameHook(FrameHookId id);

    PlatformProfile& profile() { return m_profile; }
    Console& console() { return m_console; }
    Application& application() { return m_application; }
    Screen& screen() { return m_screen; }
    Input& input() { return m_input; }
    SystemInfo& systemInfo() { return m_systemInfo; }
    PlayerPrefs& prefs() { return m_prefs; }
    WebRequestManager& web() { return m_web; }
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    RoutineScheduler& routines() { return m_routines; }
    // The mixer and its output, opened on first use (the player opens it at start).
    AudioSystem& audio();
    // The running tweens, made on first use.
    TweenManager& tweens();
    // The immediate-mode GUI, made on first use; its events run in the frame's GUI step.
    GUI& gui();
    GUI* guiIfMade() const { return m_gui.get(); }
    // The UI clipping pass, made on first use; it runs after the layout step.
    ClipperRegistry& clipping();
    // Console messages delivered on the main thread (Application.logMessageReceived).
    LogMessageStream& logMessages();
    // What draws the frames (engine/render/): null until something asks for pictures.
    FrameRenderer* renderer() const { return m_renderer.get(); }
    void setRenderer(std::shared_ptr<FrameRenderer> r) { m_renderer = std::move(r); }
    // The outside SDKs (null ones off the device).
    SdkServices& sdk() { return m_sdk; }
    // Null for an engine of its own (tools, engine tests).
    EngineOwner* owner() const { return m_owner; }
    void setOwner(EngineOwner* owner) { m_owner = owner; }

    // Engine-owned routines (no component): managers' background work, script helpers.
    Coroutine StartCoroutine(Routine r) { return m_routines.Start(std::move(r), nullptr); }
    void StopCoroutine(const Coroutine& c) { m_routines.Stop(c.task()); }

    // --- Application state, broadcast to every live component ---
    void SetPaused(bool paused);
    void SetFocus(bool focused);
    // OnApplicationQuit on every live component, once per run. A quit asked during a frame
    // sends it as that frame ends; a player loop calls it after its last frame as well, for a
    // quit that came between frames.
    void NotifyApplicationQuit();
    bool paused() const { return m_paused; }
    bool focused() const { return m_focused; }

    // --- Scenes ---
    // Loading scenes by name (engine/scene/SceneManager.h), made on first use.
    SceneManager& scenes();
    // The UI layout pass (engine/ui/layout/LayoutRebuilder.h), made on first use.
    LayoutRebuilder& layout();
    // The 2D physics world, made on first use (by the first 2D body or collider).
    Physics2D& physics2D();
    // The 3D physics world, likewise.
    Physics& physics();
    // The assets built into the application, with their cache, made on first use.
    Resources& resources();
    // The active scene's ambient light, fog and sky (engine/graphics/RenderSettings.h).
    RenderSettings& renderSettings();
    Scene& activeScene() const { return *m_active; }
    Scene& persistentScene() const { return *m_persistent; }
    Scene& CreateScene(const std::string& name);
    bool SetActiveScene(Scene& s);
    // Destroys every object of the scene at once and forgets it (not the persistent scene).
    void UnloadScene(Scene& s);
    Scene* GetSceneByName(const std::string& name) const;
    int sceneCount() const;  // loaded scenes, the persistent one excluded
    Scene* GetSceneAt(int i) const;
    void MoveGameObjectToScene(GameObject& root, Scene& s);
    void DontDestroyOnLoad(GameObject& obj);

    // The enabled event system that came on last in this engine (it sets itself), or null.
    EventSystem* eventSystem() const { return m_eventSystem; }
    void SetEventSystem(EventSystem* es) { m_eventSystem = es; }

    // First active object with this name (or "/" path from a root), in every loaded scene.
    std::shared_ptr<GameObject> FindGameObject(const std::string& name) const;

    // --- Destruction ---
    void Destroy(Object* o, float delay = 0);  // at the end of the frame (or after delay seconds)
    void DestroyImmediate(Object* o);

    // --- Lifecycle plumbing used by GameObject and Component ---
    void RefreshComponent(Component& c);
    void ActiveChanged(GameObject& go);  // after activeInHierarchy of a subtree may have changed
    void ComponentAttached(Component& c);
    void DisableHook(Component& c, int kind);  // a hook found not overridden

    size_t updateCount() const { return m_update.size(); }

private:
    struct FrameHook {
        FrameHookId id;  // 0 once removed
        std::shared_ptr<std::function<void()>> fn;
    };
    struct PendingDestroy {
        std::shared_ptr<Object> obj;
        double due;
    };

    void Tick(float dt, double realNow);
    void RunHooks(FramePhase p);
    void RunStarts();
    void FixedSteps();
    void RunDestroys();
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void DestroyGameObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void CollectLive(std::vector<std::shared_ptr<Component>>& out) const;
    void SetActiveRecursive(GameObject& go);

    PlatformProfile m_profile;
    Console m_console;
    Application m_application;
    Screen m_screen;
    Input m_input;
    SystemInfo m_systemInfo;
    PlayerPrefs m_prefs;
    WebRequestManager m_web;
    Time m_time;
    RoutineScheduler m_routines;
    SdkServices m_sdk;
    EngineOwner* m_owner = nullptr;

    HookList<Component, 0> m_update;
    HookList<Component, 1> m_lateUpdate;
    HookList<Component, 2> m_fixedUpdate;
    std::vector<Component*> m_startQueue;

    std::vector<FrameHook> m_hooks[static_cast<int>(FramePhase::Count)];
    bool m_hookHoles = false;
    FrameHookId m_nextHookId = 1;

    std::vector<PendingDestroy> m_pendingDestroy, m_destroyScratch;

    std::vector<std::unique_ptr<Scene>> m_scenes;  // [0] is the persistent scene
    std::unique_ptr<SceneManager> m_sceneManager;
    std::unique_ptr<LayoutRebuilder> m_layout;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<GUI> m_gui;
    std::unique_ptr<ClipperRegistry> m_clipping;
    std::unique_ptr<LogMessageStream> m_logMessages;
    std::unique_ptr<Physics2D> m_physics2D;
    std::unique_ptr<Physics> m_physics;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<RenderSettings> m_renderSettings;
    EventSystem* m_eventSystem = nullptr;
    Scene* m_active = nullptr;
    Scene* m_persistent = nullptr;
    int m_nextSceneHandle = 1;

    bool m_paused = false;
    bool m_focused = true;
    bool m_quit = false;
    bool m_quitNotified = false;
    bool m_inTick = false;
    bool m_tearingDown = false;
    std::chrono::steady_clock::time_point m_startClock;
    std::shared_ptr<FrameRenderer> m_renderer;  // last: goes first, while scenes still stand
    std::shared_ptr<Engine* const> m_lifetime = std::make_shared<Engine* const>(this);
};

}  // namespace lumora::engine
