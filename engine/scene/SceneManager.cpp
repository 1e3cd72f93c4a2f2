/*
 * Finds a scene by name, builds its objects and puts it in place of the active scene. FindSource
 * settles where the scene comes from, Build turns that into roots and settings, and Activate swaps
 * the scenes and calls the listeners. LoadScene does this in one call, while LoadSceneAsync
 * spreads the same steps over frames in a coroutine and reports through a SceneLoadOperation.
 * Since Activate runs only after a successful Build, a failed load does not replace the active
 * scene. The end of the code registers both ways of loading for scripts.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLog.h"
#include "engine/assets/BundleTemplateSource.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSettings.h"

namespace lumora::engine {

// Filled by FindSource with one kind of content: a bundle entry, JSON text or a populate function.
// The file member is a label for error messages, and the shared bundle pointer keeps the bundle
// object alive while an asynchronous load waits.
struct SceneManager::Source {
    std::shared_ptr<AssetBundle> bundle;  // a Scene asset of this bundle
    std::string entry;
    std::string json;  // built-in or resource-folder JSON
    std::string file;
    Populate populate;  // built-in code
};

SceneManager::SceneManager(Engine& engine) : m_engine(engine) {}
SceneManager::~SceneManager() = default;

void SceneManager::AddBuiltInScene(const std::string& name, Populate populate) {
    // Registering a name again replaces the earlier function. JSON scenes live in a separate map,
    // so the same name can be in both, and FindSource then prefers the code.
    m_builtInCode[name] = std::move(populate);
}

void SceneManager::AddBuiltInScene(const std::string& name, std::string json) {
    m_builtInJson[name] = std::move(json);
}

// The first match wins: loaded bundles, then built-in code, then built-in JSON, then the resource
// folder. A bundle scene therefore hides a built-in one of the same name.
bool SceneManager::FindSource(const std::string& name, Source& out) const {
    if (name.empty()) return false;
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles()) {
        if (const AssetRecord* r = b->FindRecord(name, "Scene")) {
            out.bundle = b;
            out.entry = r->entry;
            out.file = b->bundleName() + ":" + r->entry;
            return true;
        }
    }
    if (auto it = m_builtInCode.find(name); it != m_builtInCode.end()) {
        out.populate = it->second;
        return true;
    }
    if (auto it = m_builtInJson.find(name); it != m_builtInJson.end()) {
        out.json = it->second;
        out.file = "built-in scene " + name;
        return true;
    }
    std::string rel = "Scenes/" + name + ".scene.json";
    std::vector<uint8_t> bytes;
    std::string error;
    Resources& res = m_engine.resources();
    // A file that cannot be read counts as a scene that does not exist.
    if (!res.root().empty() && res.ReadFile(rel, bytes, error)) {
        out.json.assign(bytes.begin(), bytes.end());
        out.file = rel;
        return true;
    }
    return false;
}

bool SceneManager::HasScene(const std::string& name) const {
    Source s;
    return FindSource(name, s);
}

bool SceneManager::Build(const Source& src, std::vector<std::shared_ptr<GameObject>>& roots,
                         SceneSettings& settings) const {
    settings = SceneSettings{};
    if (src.populate) return true;  // code scenes are made when they become active
    std::string json = src.json;
    std::string error;
    std::unique_ptr<BundleTemplateSource> bundleSource;
    if (src.bundle) {
        std::vector<uint8_t> bytes;
        if (!src.bundle->ReadEntry(src.entry, bytes, error)) {
            AssetLogError("Scene " + src.file + ": " + error);
            return false;
        }
        json.assign(bytes.begin(), bytes.end());
        // Given to the loader only for bundle scenes; for other sources the pointer stays null.
        bundleSource = std::make_unique<BundleTemplateSource>(*src.bundle);
    }
    if (!TemplateLoader::LoadRoots(json, src.file, bundleSource.get(), m_engine, roots, error)) {
        AssetLogError("Scene " + error);
        return false;
    }
    // Unreadable settings are logged but do not fail the load, unlike roots that cannot be built.
    if (!SceneSettings::Read(json, settings, error))
        AssetLogError("Scene " + src.file + ": " + error +
                      "; the scene keeps the default settings");
    return true;
}

void SceneManager::Activate(const std::string& name,
                            std::vector<std::shared_ptr<GameObject>>& roots,
                            const Populate& populate, const SceneSettings& settings) {
    // Has to be fetched before SetActiveScene, after which activeScene() would give the new scene.
    Scene& old = m_engine.activeScene();
    Scene& fresh = m_engine.CreateScene(name);
    m_engine.SetActiveScene(fresh);
    settings.Apply(m_engine);
    // The old scene goes first, as a single-mode load does; the persistent scene stays.
    m_engine.UnloadScene(old);
    // Runs once the new scene is active, because GameObject::Create adds its roots to the active
    // scene. Such scenes arrive with no prebuilt roots, so the loop below does nothing for them.
    if (populate) populate(fresh);
    for (auto& r : roots) m_engine.MoveGameObjectToScene(*r, fresh);
    roots.clear();
    // Iterating over a copy also means that a listener added during this loop is first called on
    // the next load.
    auto listeners = m_loaded;  // a listener may add another
    for (auto& fn : listeners) fn(fresh);
}

namespace {
void Unknown(const std::string& name) {
    AssetLogError("Scene '" + name +
                  "' couldn't be loaded because it is neither a built-in scene nor a scene of a "
                  "loaded AssetBundle.");
}
}  // namespace

// By the time this returns true, the old scene has been unloaded and the listeners have run.
bool SceneManager::LoadScene(const std::string& name) {
    Source src;
    if (!FindSource(name, src)) {
        Unknown(name);
        return false;
    }
    std::vector<std::shared_ptr<GameObject>> roots;
    SceneSettings settings;
    if (!Build(src, roots, settings)) return false;
    Activate(name, roots, src.populate, settings);
    return true;
}

// An unknown name returns null at once, while a scene that fails to build is reported later
// through the operation. The source is chosen now, so scenes registered while the load is waiting
// do not affect it.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto source = std::make_shared<Source>();
    if (!FindSource(name, *source)) {
        Unknown(name);
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(name);
    // One step per frame: read and build, then activate.
    auto run = [](SceneManager* self, std::shared_ptr<SceneLoadOperation> op,
                  std::shared_ptr<Source> src) -> Routine {
        co_await NextFrame{};
        op->m_progress = 0.3f;
        std::vector<std::shared_ptr<GameObject>> roots;
        SceneSettings settings;
        if (!self->Build(*src, roots, settings)) {
            // Failure also sets done, so a routine waiting for the end does not wait forever.
            // Progress stays at 0.3.
            op->m_failed = true;
            op->m_done = true;
            co_return;
        }
        co_await NextFrame{};
        op->m_progress = 0.9f;  // built, waiting to replace the active scene
        // The wait comes before the test, so at least one frame passes at 0.9 even when activation
        // is already allowed.
        do {
            co_await NextFrame{};
        } while (!op->allowSceneActivation);
        // Listeners run inside this call, so they still see the operation at 0.9 and not done.
        self->Activate(op->m_sceneName, roots, src->populate, settings);
        op->m_progress = 1.f;
        op->m_done = true;
    };
    // The lambda captures nothing and takes what it needs as parameters, which are copied into the
    // coroutine frame. Captures would belong to the local lambda object, which is gone before the
    // routine finishes. The manager is passed as a raw pointer and must outlive the routine.
    m_engine.StartCoroutine(run(this, operation, source));
    return operation;
}

Scene& SceneManager::GetActiveScene() const {
    return m_engine.activeScene();
}
int SceneManager::sceneCount() const {
    return m_engine.sceneCount();
}

}  // namespace lumora::engine

#include "engine/reflect/ClassBuilder.h"

namespace lumora::engine {
namespace {
// The script surface is static, on the current engine's manager.
}  // namespace

// Registers the load operation under the name AsyncOperation, and the manager as static methods.
// Those take the engine on each call and go through its scenes(), so no manager is stored in the
// registration.
void RegisterSceneManagerClasses() {
    ClassRegistrar<SceneLoadOperation> op{
        "AsyncOperation", [](auto& c) {
            c.Base("Object").Doc("A scene load: yield it in a routine until isDone");
            c.Property("isDone", [](SceneLoadOperation& o) {
                 return o.isDone();
             }).Doc("Whether the load has ended");
            c.Property("progress", [](SceneLoadOperation& o) {
                 return static_cast<double>(o.progress());
             }).Doc("How far the load is, 0 to 1; 0.9 while waiting for activation");
            // A plain field is enough, because the waiting routine reads it again every frame.
            c.Field("allowSceneActivation", &SceneLoadOperation::allowSceneActivation)
                .Doc("False holds the built scene back at 0.9 until set true again");
        }};
    ClassRegistrar<SceneManager> reg{
        "SceneManager", [](auto& c) {
            c.Static().Doc("Loads scenes by name");
            c.StaticMethod(
                 "LoadScene",
                 [](Engine& e, const std::string& name) { return e.scenes().LoadScene(name); })
                .Doc(
                    "Replaces the scene with the named one; false for "
                    "an unknown name or one that does not build",
                    {"name"});
            c.StaticMethod(
                 "LoadSceneAsync",
                 [](Engine& e, const std::string& name) { return e.scenes().LoadSceneAsync(name); })
                .Doc(
                    "Starts replacing the scene with the named one; "
                    "nil for an unknown name",
                    {"name"});
            c.StaticMethod("HasScene", [](Engine& e, const std::string& name) {
                 return e.scenes().HasScene(name);
             }).Doc("Whether a scene of this name exists", {"name"});
        }};
}

}  // namespace lumora::engine
