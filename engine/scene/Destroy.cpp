/*
 * Routes destruction to the engine an object belongs to, and makes deep copies of object trees. A
 * copy is built in a fixed order: clone the tree detached while filling the CloneMap, remap
 * references, place the root under its parent or in the active scene, then report it to the
 * engine. The map links these steps and can be handed in by a caller who needs to find a
 * particular copy afterwards.
 */
#include "engine/scene/Destroy.h"

#include "engine/core/CoreLog.h"
#include "engine/core/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/RegistryClone.h"
#include "engine/scene/Scene.h"

namespace lumora::engine {

namespace {
// A scene object's own engine, or the caller's for anything else.
Engine* EngineOf(Object* o, Engine* caller) {
    // A game object or component uses its own engine even when that is null; the caller's engine
    // does not stand in for it.
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->enginePtr();
    if (auto* c = dynamic_cast<Component*>(o)) return c->enginePtr();
    return caller;
}

void DestroyThrough(Engine* caller, Object* o, float delay) {
    if (!o) return;
    if (Engine* e = EngineOf(o, caller))
        e->Destroy(o, delay);
    else
        o->MarkDestroyed();  // outside any engine: nothing runs hooks, so it goes at once
}

void DestroyImmediateThrough(Engine* caller, Object* o) {
    if (!o) return;
    if (Engine* e = EngineOf(o, caller))
        e->DestroyImmediate(o);
    else
        o->MarkDestroyed();
}

// Must run after the whole tree is cloned: a reference may lead to an object cloned later than its
// holder, and an unmapped pointer is left on the original.
void RemapTree(GameObject& g, const CloneMap& map) {
    for (auto& c : g.components()) {
        RemapThroughRegistry(*c, map);
        c->RemapReferences(map);
    }
    for (auto& child : g.transform()->children()) RemapTree(*child, map);
}
}  // namespace

// With no caller engine, an object that is neither a game object nor a component is marked
// destroyed at once, whatever the delay.
void Destroy(Object* o, float delay) {
    DestroyThrough(nullptr, o, delay);
}
void Destroy(Engine& e, Object* o, float delay) {
    DestroyThrough(&e, o, delay);
}
void DestroyImmediate(Object* o) {
    DestroyImmediateThrough(nullptr, o);
}
void DestroyImmediate(Engine& e, Object* o) {
    DestroyImmediateThrough(&e, o);
}

void DontDestroyOnLoad(GameObject* root) {
    if (root && root->enginePtr()) root->engine().DontDestroyOnLoad(*root);
}

// Component names this struct as a friend, which lets the copy code set m_gameObject directly.
struct SceneAccess {
    static std::shared_ptr<GameObject> CloneTree(const GameObject& src, Engine* e, CloneMap& map);
    static std::shared_ptr<GameObject> Place(const GameObject& original, Transform* parent,
                                             bool worldSpace, CloneMap& map);
};

std::shared_ptr<GameObject> SceneAccess::CloneTree(const GameObject& src, Engine* e,
                                                   CloneMap& map) {
    // Made detached, so Make neither adds it to a scene nor calls ActiveChanged while the copy is
    // half built.
    auto go = GameObject::Make(src.name(), src.m_transform->m_isRect, *e, true);
    go->layer = src.layer;
    go->tag = src.tag;
    go->m_activeSelf = src.m_activeSelf;
    go->m_transform->CopyLocalFrom(*src.m_transform);
    map.Add(&src, go);
    map.Add(src.m_transform, go->m_components[0]);
    // Slot 0 is the transform, which Make has already created. With components transform, A and B,
    // where A cannot be copied, the copy ends up with transform and B.
    for (size_t i = 1; i < src.m_components.size(); ++i) {
        const auto& c = src.m_components[i];
        if (c->destroyed()) continue;
        auto copy = c->Clone();
        // The registry is the second try. A component that neither way can copy gets no map entry,
        // so references to it keep leading to the original.
        if (!copy) copy = CloneThroughRegistry(*c);
        if (!copy) {
            CoreLog(CoreLogLevel::Warning, std::string("Instantiate: component ") + c->TypeName() +
                                               " of '" + src.name() + "' cannot be copied");
            continue;
        }
        copy->m_gameObject = go.get();
        go->m_components.push_back(copy);
        map.Add(c.get(), std::move(copy));
    }
    for (auto& child : src.m_transform->m_children) {
        auto cc = CloneTree(*child, e, map);
        cc->m_transform->m_parent = go->m_transform;
        go->m_transform->m_children.push_back(std::move(cc));
    }
    return go;
}

std::shared_ptr<GameObject> Instantiate(const GameObject& original, Transform* parent,
                                        bool worldSpace, CloneMap& map) {
    return SceneAccess::Place(original, parent, worldSpace, map);
}

std::shared_ptr<GameObject> SceneAccess::Place(const GameObject& original, Transform* parent,
                                               bool worldSpace, CloneMap& map) {
    if (original.destroyed()) {
        CoreLog(CoreLogLevel::Error, "Instantiate: the object to copy is destroyed");
        return nullptr;
    }
    // The parent's engine wins over the original's, so the copy lives where it is placed.
    Engine* e =
        parent && parent->gameObject() ? parent->gameObject()->enginePtr() : original.enginePtr();
    if (!e) {
        CoreLog(CoreLogLevel::Error, "Instantiate: no engine");
        return nullptr;
    }
    // The clone receives local values, so the world pose has to come from the original.
    Vector3 wp = original.transform()->position();
    Quaternion wr = original.transform()->rotation();
    auto root = CloneTree(original, e, map);
    RemapTree(*root, map);
    root->setName(original.name() + "(Clone)");
    Transform* t = root->m_transform;
    // A destroyed or detached parent is passed over and the copy becomes a root of the active
    // scene.
    if (parent && !parent->destroyed() && parent->gameObject()) {
        t->m_parent = parent;
        parent->m_children.push_back(root);
        root->SetSceneRecursive(parent->gameObject()->scene());
        // Example with unrotated, unscaled parents: the original has local x 3 under a parent at
        // 2, so world x 5. Under a new parent at 10, worldSpace keeps world x 5 (local -5);
        // otherwise local x 3 stays and world x becomes 13.
        if (worldSpace) {
            t->setRotation(wr);
            t->setPosition(wp);
        } else {
            t->ParentChanged();
        }
    } else {
        Scene& s = e->activeScene();
        s.m_roots.push_back(root);
        root->SetSceneRecursive(&s);
        t->ParentChanged();
    }
    // Comes last because Awake and OnEnable may run from here and must find the parent, scene and
    // remapped references in place.
    e->ActiveChanged(*root);
    return root;
}

std::shared_ptr<GameObject> Instantiate(const GameObject& original, Transform* parent,
                                        bool worldSpace) {
    CloneMap map;
    return Instantiate(original, parent, worldSpace, map);
}

std::shared_ptr<GameObject> Instantiate(const GameObject& original, Vector3 position,
                                        Quaternion rotation, Transform* parent) {
    auto g = Instantiate(original, parent, false);
    if (g) {
        g->transform()->setPosition(position);
        g->transform()->setRotation(rotation);
    }
    return g;
}

}  // namespace lumora::engine
