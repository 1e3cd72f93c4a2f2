/*
 * Keeps the engine's list of scenes, moves root objects between them and finds objects by name.
 * Slot 0 of m_scenes is the persistent scene, which the count, the index and name lookups and the
 * choice of active scene all pass over. A scene holds its objects through m_roots, so a move takes
 * the root out of one list and puts it in another, while unloading destroys the roots before the
 * scene itself is freed.
 */
#include <algorithm>
#include <functional>

#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace lumora::engine {

// The new scene does not become active. Scenes are held by pointer, so the returned reference
// stays valid as the list grows, until the scene is unloaded.
Scene& Engine::CreateScene(const std::string& name) {
    m_scenes.push_back(std::make_unique<Scene>(*this, name, m_nextSceneHandle++));
    return *m_scenes.back();
}

// Returns false, leaving the active scene as it was, for the persistent scene or one of another
// engine.
bool Engine::SetActiveScene(Scene& s) {
    if (&s == m_persistent || &s.engine() != this) return false;
    m_active = &s;
    return true;
}

void Engine::UnloadScene(Scene& s) {
    if (&s == m_persistent) {
        CoreLog(CoreLogLevel::Error, "The DontDestroyOnLoad scene cannot be unloaded");
        return;
    }
    // A copy, because destroying a root takes it out of its sibling list.
    auto roots = s.m_roots;
    for (auto& r : roots) DestroyImmediate(r.get());
    s.m_roots.clear();
    s.m_loaded = false;
    auto it =
        std::find_if(m_scenes.begin(), m_scenes.end(), [&](auto& p) { return p.get() == &s; });
    if (it == m_scenes.end()) return;
    // Read before the erase, which frees the scene; s must not be used after that.
    bool wasActive = m_active == &s;
    m_scenes.erase(it);
    if (wasActive) {
        m_active = nullptr;
        // The earliest loaded scene left takes over, or a new empty one, because activeScene()
        // dereferences m_active without a check.
        for (auto& p : m_scenes)
            if (p.get() != m_persistent) {
                m_active = p.get();
                break;
            }
        if (!m_active) m_active = &CreateScene("Untitled");
    }
}

Scene* Engine::GetSceneByName(const std::string& name) const {
    for (auto& s : m_scenes)
        if (s.get() != m_persistent && s->name() == name) return s.get();
    return nullptr;
}

int Engine::sceneCount() const {
    return static_cast<int>(m_scenes.size()) - 1;
}

Scene* Engine::GetSceneAt(int i) const {
    if (i < 0 || i >= sceneCount()) return nullptr;
    // Skips the persistent scene: with 3 entries sceneCount() is 2, and index 0 reads m_scenes[1].
    return m_scenes[static_cast<size_t>(i) + 1].get();
}

void Engine::MoveGameObjectToScene(GameObject& go, Scene& s) {
    if (go.destroyed() || &s.engine() != this) return;
    if (go.transform()->parent()) {
        CoreLog(CoreLogLevel::Warning,
                "Only root objects can move to another scene ('" + go.name() + "')");
        return;
    }
    if (go.m_scene == &s) return;
    // The root list may hold the last reference, so this keeps the object alive between the erase
    // and the push.
    auto keep = go.shared();
    if (go.m_scene) {
        auto& r = go.m_scene->m_roots;
        r.erase(std::remove(r.begin(), r.end(), keep), r.end());
    }
    s.m_roots.push_back(keep);
    go.SetSceneRecursive(&s);
    // Comes after the scene is set, so hooks it fires already see the new one.
    ActiveChanged(go);
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    if (go.transform()->parent()) {
        CoreLog(CoreLogLevel::Warning,
                "DontDestroyOnLoad only works for root GameObjects ('" + go.name() + "')");
        return;
    }
    MoveGameObjectToScene(go, *m_persistent);
}

std::shared_ptr<GameObject> Engine::FindGameObject(const std::string& name) const {
    if (name.empty()) return nullptr;
    // Scenes in load order, the persistent scene last.
    auto forEachScene = [&](const std::function<std::shared_ptr<GameObject>(Scene&)>& fn)
        -> std::shared_ptr<GameObject> {
        for (size_t i = 1; i < m_scenes.size(); ++i)
            if (auto g = fn(*m_scenes[i])) return g;
        return fn(*m_persistent);
    };
    if (name.find('/') != std::string::npos) {
        // "/A/B/C" splits into first "A" and rest "B/C". "/A" leaves rest empty and matches only a
        // root, while plain "A" is searched at any depth below.
        std::string path = name[0] == '/' ? name.substr(1) : name;
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        return forEachScene([&](Scene& s) -> std::shared_ptr<GameObject> {
            for (auto& r : s.m_roots) {
                // Roots may share a name: one that lacks the path, or whose match is inactive,
                // does not end the search.
                if (r->name() != first) continue;
                Transform* t = rest.empty() ? r->transform() : r->transform()->Find(rest);
                if (t && t->gameObject()->activeInHierarchy()) return t->gameObject()->shared();
            }
            return nullptr;
        });
    }
    std::function<std::shared_ptr<GameObject>(GameObject&)> walk =
        [&](GameObject& g) -> std::shared_ptr<GameObject> {
        // An inactive object hides its whole subtree. The walk is depth first, so a parent wins
        // over its children, and an earlier root's descendants over a later root.
        if (!g.activeInHierarchy()) return nullptr;
        if (g.name() == name) return g.shared();
        for (auto& child : g.transform()->children())
            if (auto f = walk(*child)) return f;
        return nullptr;
    };
    return forEachScene([&](Scene& s) -> std::shared_ptr<GameObject> {
        for (auto& r : s.m_roots)
            if (auto f = walk(*r)) return f;
        return nullptr;
    });
}

}  // namespace lumora::engine
