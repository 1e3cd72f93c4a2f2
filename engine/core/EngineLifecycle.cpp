/*
 * Runs component hooks as objects switch on and off, and takes objects apart when they are
 * destroyed. Attaching, activation changes and both destroy paths meet in RefreshComponent, which
 * compares the state a component should have with m_live and fires the hook for the difference.
 * Destroy only queues; RunDestroys passes what is due to DestroyImmediate, which picks the object
 * or the component path. Hooks can call back into these methods, so flags are set before a hook
 * runs and state is checked again after it.
 */
#include <algorithm>
#include <exception>

#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// Awake / OnEnable / OnDisable / OnDestroy and the destroy paths.
namespace lumora::engine {

namespace {
// An exception from a hook is logged and stops here, so the walk or teardown around it still
// finishes.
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

// Parents come before their children, so the root is out.front(); the shared pointers keep the
// whole tree alive while hooks run.
void Preorder(GameObject& g, std::vector<std::shared_ptr<GameObject>>& out) {
    out.push_back(g.shared());
    for (auto& child : g.transform()->children()) Preorder(*child, out);
}
}  // namespace

// Bit n of m_noHook shuts out hook kind n, and a slot of 0 or more means already listed, so a
// repeated call adds nothing. With m_noHook 5 (bits 0 and 2) only the late update list is joined.
void Engine::AddToLists(Component& c) {
    if (!(c.m_noHook & 1) && c.m_slot[0] < 0) m_update.Add(&c);
    if (!(c.m_noHook & 2) && c.m_slot[1] < 0) m_lateUpdate.Add(&c);
    if (!(c.m_noHook & 4) && c.m_slot[2] < 0) m_fixedUpdate.Add(&c);
}

void Engine::RemoveFromLists(Component& c) {
    m_update.Remove(&c);
    m_lateUpdate.Remove(&c);
    m_fixedUpdate.Remove(&c);
    if (c.m_startSlot >= 0) {
        // The entry is blanked, not erased: other components keep their index into this queue in
        // m_startSlot, and erasing would shift them.
        m_startQueue[static_cast<size_t>(c.m_startSlot)] = nullptr;
        c.m_startSlot = -1;
    }
}

void Engine::DisableHook(Component& c, int kind) {
    // The bit outlasts the removal, so AddToLists skips this list when the component is enabled
    // again.
    c.m_noHook |= static_cast<uint8_t>(1u << kind);
    if (kind == 0) m_update.Remove(&c);
    if (kind == 1) m_lateUpdate.Remove(&c);
    if (kind == 2) m_fixedUpdate.Remove(&c);
}

void Engine::ComponentAttached(Component& c) {
    RefreshComponent(c);
}

// Can be called at any time: it does nothing when the component is already in the state it should
// have.
void Engine::RefreshComponent(Component& c) {
    GameObject* go = c.m_gameObject;
    if (!go || c.destroyed()) return;
    // A hook may drop the last other reference to the component; this one holds it until the
    // return.
    auto keep = std::static_pointer_cast<Component>(c.shared_from_this());
    if (go->activeInHierarchy() && !c.m_awoken && !c.m_destroying) {
        // Set before the call, so a refresh made from inside Awake cannot run Awake twice.
        c.m_awoken = true;
        Guarded("Awake", [&] { c.Awake(); });
        if (c.destroyed() || c.m_gameObject != go) return;
    }
    // Worked out after Awake, so a component that Awake switched off gets no OnEnable.
    bool want = go->activeInHierarchy() && c.m_enabled && !c.m_destroying && c.m_awoken;
    if (want == c.m_live) return;
    if (want) {
        c.m_live = true;
        Guarded("OnEnable", [&] { c.OnEnable(); });
        if (!c.m_live || c.destroyed()) return;  // switched off again inside OnEnable
        // Until m_started is set the component waits in the start queue and stays out of the
        // update lists.
        if (!c.m_started) {
            if (c.m_startSlot < 0) {
                c.m_startSlot = static_cast<int32_t>(m_startQueue.size());
                m_startQueue.push_back(&c);
            }
        } else {
            AddToLists(c);
        }
    } else {
        c.m_live = false;
        RemoveFromLists(c);
        Guarded("OnDisable", [&] { c.OnDisable(); });
    }
}

void Engine::ActiveChanged(GameObject& go) {
    SetActiveRecursive(go);
}

void Engine::SetActiveRecursive(GameObject& go) {
    // A false result ends the walk here, leaving the children unvisited.
    if (!go.UpdateActiveInHierarchy()) return;
    auto keep = go.shared();
    bool active = go.activeInHierarchy();
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < go.m_components.size(); ++i) {
        auto c = go.m_components[i];
        RefreshComponent(*c);
        // Deactivating the object stops its routines; disabling just the component goes through
        // RefreshComponent, which leaves them running.
        if (!active) c->StopAllCoroutines();
    }
    auto& kids = go.transform()->m_children;
    for (size_t i = 0; i < kids.size(); ++i) {
        auto child = kids[i];
        SetActiveRecursive(*child);
    }
}

void Engine::Destroy(Object* o, float delay) {
    if (!o || o->destroyed()) return;
    if (auto* c = dynamic_cast<Transform*>(o); c && c->gameObject()) {
        CoreLog(
            CoreLogLevel::Error,
            "Destroying the transform component is not permitted. Destroy the GameObject instead.");
        return;
    }
    // A negative delay counts as 0. At time 10 a delay of 2.5 gives due 12.5. An object queued
    // twice is harmless, as DestroyImmediate returns once it is destroyed.
    m_pendingDestroy.push_back({o->shared_from_this(), m_time.m_time + (delay > 0 ? delay : 0)});
}

void Engine::RunDestroys() {
    // Destroys requested by OnDestroy run in the same pass; delayed ones wait for their time.
    for (int pass = 0; pass < 16 && !m_pendingDestroy.empty(); ++pass) {
        // Swapped out first, because OnDestroy may push to m_pendingDestroy while this loop walks
        // the entries.
        m_destroyScratch.swap(m_pendingDestroy);
        bool any = false;
        for (auto& p : m_destroyScratch) {
            if (p.due <= m_time.m_time) {
                DestroyImmediate(p.obj.get());
                any = true;
            } else {
                m_pendingDestroy.push_back(std::move(p));
            }
        }
        m_destroyScratch.clear();
        if (!any) break;
    }
}

void Engine::DestroyImmediate(Object* o) {
    if (!o || o->destroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyGameObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c) && c->gameObject()) {
            CoreLog(CoreLogLevel::Error,
                    "Destroying the transform component is not permitted. Destroy the GameObject "
                    "instead.");
            return;
        }
        DestroyComponentNow(*c);
    } else {
        o->MarkDestroyed();
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.destroyed() || c.m_destroying) return;
    auto keep = std::static_pointer_cast<Component>(c.shared_from_this());
    // Makes RefreshComponent want the component off, and keeps one that never woke from getting
    // Awake now.
    c.m_destroying = true;
    RefreshComponent(c);  // OnDisable when live
    c.StopAllCoroutines();
    // A component that never had Awake gets no OnDestroy either.
    if (c.m_awoken) Guarded("OnDestroy", [&] { c.OnDestroy(); });
    // Again, for routines that OnDestroy itself started.
    c.StopAllCoroutines();
    c.MarkDestroyed();
    if (GameObject* go = c.m_gameObject) {
        auto& v = go->m_components;
        v.erase(std::remove(v.begin(), v.end(), keep), v.end());
    }
    c.m_gameObject = nullptr;
}

void Engine::DestroyGameObjectNow(GameObject& go) {
    if (go.destroyed() || go.m_destroying) return;
    std::vector<std::shared_ptr<GameObject>> tree;
    Preorder(go, tree);
    // The whole tree is marked before any hook runs, so a hook that destroys an object inside it
    // returns at the check above.
    for (auto& g : tree) g->m_destroying = true;
    // OnDisable first for the whole tree, then OnDestroy, parents before children.
    for (auto& g : tree) {
        // A copy, since hooks may add or remove components during the loop.
        auto comps = g->m_components;
        for (auto& c : comps) {
            c->m_destroying = true;
            RefreshComponent(*c);
            c->StopAllCoroutines();
        }
    }
    for (auto& g : tree) {
        auto comps = g->m_components;
        for (auto& c : comps) {
            if (c->m_awoken && !c->destroyed()) Guarded("OnDestroy", [&] { c->OnDestroy(); });
            c->StopAllCoroutines();
            c->MarkDestroyed();
        }
        g->m_activeInHierarchy = false;
        g->MarkDestroyed();
        if (m_tearingDown) g->m_engine = nullptr;
    }
    // Detach the root from its parent or scene; the tree goes when the last holder lets go.
    Transform* t = go.transform();
    auto& siblings = t->SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), tree.front()), siblings.end());
    Transform* formerParent = t->m_parent;
    t->m_parent = nullptr;
    if (formerParent && !m_tearingDown) formerParent->ChildrenChanged();
    // A destroyed object lets go of its components and children now, so that callbacks holding
    // objects (listeners, script references) cannot keep a dead tree alive in a cycle. The
    // Transform stays, so a holder of the object can still read it.
    std::vector<std::shared_ptr<Component>> released;
    for (auto& g : tree) {
        g->m_scene = nullptr;  // the scene may be unloaded while someone holds these
        // Starts at 1 because slot 0 holds the Transform, which stays.
        for (size_t i = 1; i < g->m_components.size(); ++i) {
            g->m_components[i]->m_gameObject = nullptr;
            // Moved aside so that component destructors run only after every link in the tree is
            // cut.
            released.push_back(std::move(g->m_components[i]));
        }
        g->m_components.resize(1);
        for (auto& child : g->m_transform->m_children) child->m_transform->m_parent = nullptr;
        g->m_transform->m_children.clear();
    }
    released.clear();
}

}  // namespace lumora::engine
