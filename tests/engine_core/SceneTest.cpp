/*
 * Checks the object model: ids and lifetime, the transform hierarchy, cloning, component queries
 * and scenes. Each test builds its own Engine, so no objects pass from one to the next. Destroy
 * takes effect at the end of a stepped frame, which is why some tests step before looking, while
 * DestroyImmediate and unloading a scene need no step. The tests often keep shared pointers to
 * destroyed objects, so whether an object is alive is asked through IsAlive and not judged by the
 * pointer.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Scene.h"

namespace lumora::engine::test {
namespace {

TEST(Objects, InstanceIdsAreUniqueAndNeverReused) {
    Engine e;
    std::set<int32_t> ids;
    std::vector<std::shared_ptr<GameObject>> keep;
    for (int i = 0; i < 200; ++i) {
        auto g = GameObject::Create("g", e);
        // Insert reports false for an id already in the set. Objects and transforms share one set,
        // so their ids must differ from each other too.
        EXPECT_TRUE(ids.insert(g->GetInstanceID()).second);
        EXPECT_TRUE(ids.insert(g->transform()->GetInstanceID()).second);
        // Odd rounds destroy the object at once and even rounds keep it, so new ids are handed out
        // while some earlier owners are gone and others still live.
        if (i % 2)
            DestroyImmediate(g.get());
        else
            keep.push_back(g);
    }
    keep.clear();
    auto later = GameObject::Create("later", e);
    // The set still holds 400 ids, two for each of the 200 objects, so the new id is compared with
    // those of destroyed objects as well.
    EXPECT_EQ(ids.count(later->GetInstanceID()), 0u);
}

TEST(Objects, DestroyedObjectIsNotAlive) {
    Engine e;
    auto g = GameObject::Create("g", e);
    Destroy(g.get());
    EXPECT_TRUE(IsAlive(g));  // until the end of the frame
    e.Step(0.f);
    // The test's pointer still holds the memory, so this shows the destroyed state and not a null
    // pointer.
    EXPECT_FALSE(IsAlive(g));
    EXPECT_FALSE(IsAlive(std::shared_ptr<GameObject>()));
}

TEST(Objects, ComponentNameIsItsObjectsName) {
    Engine e;
    auto g = GameObject::Create("Panel", e);
    auto part = g->AddComponent<MonoBehaviour>();
    // Goes through the base class on purpose: a component has no name of its own, so reading or
    // setting it there reaches the game object and thereby its other components.
    Object& asObject = *g->transform();
    EXPECT_EQ(asObject.name(), "Panel");
    asObject.setName("Renamed");
    EXPECT_EQ(g->name(), "Renamed");
    EXPECT_EQ(part->name(), "Renamed");
}

// Holds its own object, the way a listener capturing its owner does.
class SelfHolder : public MonoBehaviour {
public:
    // The object owns this component and the component owns the object, so their counts cannot
    // reach zero until destruction drops one of the links.
    std::shared_ptr<GameObject> self;
};

TEST(Objects, DestroyedTreeIsFreedEvenWhenItsComponentsHoldItInACycle) {
    Engine e;
    // Weak pointers watch the objects without keeping them alive.
    std::weak_ptr<GameObject> parentSeen, childSeen;
    {
        auto parent = GameObject::Create("p", e);
        auto child = GameObject::Create("c", e);
        child->transform()->SetParent(parent->transform());
        parent->AddComponent<SelfHolder>()->self = parent;
        // Points at the parent and not at its own object, so the cycle runs through the child and
        // destroying the parent has to clear the child's components too.
        child->AddComponent<SelfHolder>()->self = parent;
        parentSeen = parent;
        childSeen = child;
        Destroy(parent.get());
        e.Step(0.f);
        // Destruction reaches the whole tree: the child dies with its parent, is detached from it,
        // and the components that held the cycle are gone.
        EXPECT_FALSE(IsAlive(child));
        EXPECT_EQ(child->transform()->parent(), nullptr);
        EXPECT_EQ(parent->GetComponent<SelfHolder>(), nullptr);
    }
    // The local handles ended with the block, so anything still alive here would be held by the
    // engine or by the cycle.
    EXPECT_TRUE(parentSeen.expired());
    EXPECT_TRUE(childSeen.expired());
}

struct Tree : ::testing::Test {
    Engine e;
    std::shared_ptr<GameObject> root = GameObject::Create("Root", e);
    // Creates the object as a root and then moves it. Passing false keeps the local placement, so
    // the parent's transform applies to it.
    std::shared_ptr<GameObject> Child(GameObject& parent, const std::string& name) {
        auto g = GameObject::Create(name, e);
        g->transform()->SetParent(parent.transform(), false);
        return g;
    }
};

TEST_F(Tree, FindByNameSeesActiveObjectsOnly) {
    auto a = Child(*root, "A");
    auto b = Child(*a, "B");
    EXPECT_EQ(e.FindGameObject("B"), b);
    a->SetActive(false);
    // B was never switched off itself; an inactive ancestor is enough to hide it.
    EXPECT_EQ(e.FindGameObject("B"), nullptr);
    EXPECT_EQ(e.FindGameObject("A"), nullptr);
    a->SetActive(true);
    // A name with a slash is read as a path from a scene root, and a leading slash changes
    // nothing.
    EXPECT_EQ(e.FindGameObject("Root/A/B"), b);
    EXPECT_EQ(e.FindGameObject("/Root/A"), a);
    EXPECT_EQ(e.FindGameObject("A/B"), nullptr);  // a path starts at a root
    EXPECT_EQ(e.FindGameObject("Nobody"), nullptr);
}

TEST_F(Tree, TransformFindWalksAPath) {
    auto a = Child(*root, "A");
    auto b1 = Child(*a, "B");
    // Same name as b1 on purpose. Find takes the first match at each level and does not go back,
    // so "A/B/C" stops in b1, which has no child, although b2 has a C.
    auto b2 = Child(*a, "B");
    auto c = Child(*b2, "C");
    // Empty path parts are skipped: "A//B" equals "A/B", and an empty path gives the starting
    // transform itself.
    struct Row {
        const char* path;
        Transform* want;
    } rows[] = {{"A", a->transform()}, {"A/B", b1->transform()},  {"A/B/C", nullptr},
                {"A/X", nullptr},      {"A//B", b1->transform()}, {"", root->transform()}};
    for (auto& r : rows) EXPECT_EQ(root->transform()->Find(r.path), r.want) << r.path;
    EXPECT_EQ(b2->transform()->Find("C"), c->transform());
    a->SetActive(false);
    EXPECT_EQ(root->transform()->Find("A/B"), b1->transform());  // inactive objects too
}

TEST_F(Tree, SiblingOrder) {
    auto a = Child(*root, "A");
    auto b = Child(*root, "B");
    auto c = Child(*root, "C");
    Transform* t = root->transform();
    // The order becomes C, A, B; the others move along without changing places.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(t->GetChild(0), c->transform());
    EXPECT_EQ(t->GetChild(1), a->transform());
    c->transform()->SetAsLastSibling();
    EXPECT_EQ(t->GetChild(2), c->transform());
    // From A, B, C this gives B, A, C, with the child count unchanged.
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(t->childCount(), 3);
    // An index out of range gives null.
    EXPECT_EQ(t->GetChild(7), nullptr);
}

TEST_F(Tree, SetParentKeepsWorldOrLocalPlacement) {
    auto p = GameObject::Create("P", e);
    p->transform()->setPosition({10, 0, 0});
    p->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    p->transform()->setLocalScale({2, 2, 2});
    struct Row {
        bool stays;
        Vector3 local, world;
    } rows[] = {
        // world (1,2,3) under a parent at x=10 turned 90 degrees about Y with scale 2
        {true, {-1.5f, 1.f, -4.5f}, {1, 2, 3}},
        // local (1,2,3) kept: world = 10 + R*(2,4,6) = (10+6, 4, -2)
        {false, {1, 2, 3}, {16, 4, -2}},
    };
    for (auto& r : rows) {
        // A new object for each row, so the second does not start under the parent.
        auto g = GameObject::Create("G", e);
        g->transform()->setPosition({1, 2, 3});
        ASSERT_TRUE(g->transform()->SetParent(p->transform(), r.stays));
        EXPECT_EQ(g->transform()->parent(), p->transform());
        EXPECT_EQ(g->transform()->localPosition(), r.local) << r.stays;
        EXPECT_EQ(g->transform()->position(), r.world) << r.stays;
        if (r.stays) {
            // World scale and rotation are kept as well, which takes a local scale of 0.5 and a
            // local turn of -90 degrees to cancel the parent's.
            EXPECT_EQ(g->transform()->lossyScale(), Vector3(1, 1, 1));
            EXPECT_EQ(g->transform()->rotation(), Quaternion::identity());
        }
    }
}

TEST_F(Tree, SetParentRefusesCyclesAndMovesBetweenRootsAndChildren) {
    auto a = Child(*root, "A");
    // Would make root a child of its own descendant. The refusal is reported by the return value
    // and leaves the tree as it was.
    EXPECT_FALSE(root->transform()->SetParent(a->transform()));
    EXPECT_FALSE(root->transform()->SetParent(root->transform()));
    int roots = e.activeScene().rootCount();
    // A null parent makes the object a root of the scene, so the count taken just before rises by
    // one.
    a->transform()->SetParent(nullptr);
    EXPECT_EQ(e.activeScene().rootCount(), roots + 1);
    EXPECT_EQ(root->transform()->childCount(), 0);
    // Under an inactive parent the object is inactive in the hierarchy.
    root->SetActive(false);
    a->transform()->SetParent(root->transform());
    EXPECT_FALSE(a->activeInHierarchy());
}

TEST_F(Tree, DirectionsFollowTheEngineConventions) {
    Transform* t = root->transform();
    t->setEulerAngles({0, 90, 0});
    // A quarter turn about Y carries +Z, the forward axis, onto +X.
    EXPECT_EQ(t->forward(), Vector3(1, 0, 0));
    EXPECT_EQ(t->TransformDirection({0, 0, 1}), Vector3(1, 0, 0));
    EXPECT_EQ(t->InverseTransformDirection({1, 0, 0}), Vector3(0, 0, 1));
    // Adds to the present rotation: 90 - 90 leaves none, so forward is +Z again.
    t->Rotate(0, -90, 0);
    EXPECT_EQ(t->forward(), Vector3(0, 0, 1));
    t->setPosition({0, 0, 0});
    // The target is straight above, so an up vector along Y would be parallel to the view
    // direction; +Z is given instead.
    t->LookAt(Vector3(0, 5, 0), Vector3(0, 0, 1));
    EXPECT_EQ(t->forward(), Vector3(0, 1, 0));
    // Three different angles, so a swapped axis or a wrong order of turns would show when they are
    // read back.
    t->setLocalEulerAngles({30, 40, 50});
    Vector3 eu = t->localEulerAngles();
    EXPECT_NEAR(eu.x, 30, 1e-3);
    EXPECT_NEAR(eu.y, 40, 1e-3);
    EXPECT_NEAR(eu.z, 50, 1e-3);
}

// A component with references inside and outside its tree.
class Linker : public MonoBehaviour {
public:
    GameObject* target = nullptr;
    std::shared_ptr<Component> peer;
    std::weak_ptr<GameObject> outside;
    int value = 0;
    // Each reference field has to be passed to Fix, or the copy would keep pointing into the tree
    // it was copied from. Fix leaves a reference alone when its target was not copied, as with
    // outside.
    void RemapReferences(const CloneMap& map) override {
        map.Fix(target);
        map.Fix(peer);
        map.Fix(outside);
    }
};

TEST_F(Tree, InstantiateCopiesTheTreeAndRemapsReferencesInsideIt) {
    auto tmpl = GameObject::CreateDetached("Panel", false, e);
    auto child = GameObject::CreateDetached("Button", false, e);
    child->transform()->SetParent(tmpl->transform(), false);
    child->transform()->setLocalPosition({1, 2, 3});
    child->layer = 5;
    auto far = GameObject::Create("Elsewhere", e);
    auto link = tmpl->AddComponent<Linker>();
    auto childPart = child->AddComponent<MonoBehaviour>();
    link->target = child.get();
    link->peer = childPart;
    link->outside = far;
    link->value = 42;

    auto copy = Instantiate(*tmpl);
    ASSERT_TRUE(copy);
    // Only the root of the copy gets the suffix; the child keeps its plain name.
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(tmpl->activeInHierarchy());
    ASSERT_EQ(copy->transform()->childCount(), 1);
    GameObject* copiedChild = copy->transform()->GetChild(0)->gameObject();
    EXPECT_NE(copiedChild, child.get());
    EXPECT_EQ(copiedChild->name(), "Button");
    EXPECT_EQ(copiedChild->layer, 5);
    EXPECT_EQ(copiedChild->transform()->localPosition(), Vector3(1, 2, 3));
    auto copiedLink = copy->GetComponent<Linker>();
    ASSERT_TRUE(copiedLink);
    EXPECT_NE(copiedLink, link);
    EXPECT_EQ(copiedLink->value, 42);
    // The raw and the shared reference both lead to the counterparts in the copy, not to the
    // template's child.
    EXPECT_EQ(copiedLink->target, copiedChild);
    EXPECT_EQ(copiedLink->peer, copiedChild->GetComponent<MonoBehaviour>());
    EXPECT_EQ(copiedLink->outside.lock(), far);  // outside the tree: unchanged
    EXPECT_EQ(link->target, child.get());        // the original is untouched
    EXPECT_NE(copiedLink->GetInstanceID(), link->GetInstanceID());

    auto under = Instantiate(*tmpl, far->transform());
    EXPECT_EQ(under->transform()->parent(), far->transform());
    // Copying a component copies the whole tree of its object and returns the matching component
    // of the copy.
    auto viaComponent = Instantiate(*link);
    ASSERT_TRUE(viaComponent);
    EXPECT_EQ(viaComponent->target,
              viaComponent->gameObject()->transform()->GetChild(0)->gameObject());
}

TEST_F(Tree, ComponentQueries) {
    auto a = Child(*root, "A");
    auto b = Child(*a, "B");
    auto part = b->AddComponent<MonoBehaviour>();
    EXPECT_EQ(root->GetComponentInChildren<MonoBehaviour>(), part);
    // The search upwards begins at the object itself, so B's own transform is found and not A's.
    EXPECT_EQ(b->GetComponentInParent<Transform>().get(), b->transform());
    EXPECT_EQ(part->GetComponent<Transform>().get(), b->transform());
    b->SetActive(false);
    // Inactive objects are skipped unless true is passed.
    EXPECT_EQ(root->GetComponentInChildren<MonoBehaviour>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<MonoBehaviour>(true), part);
    EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 3u);
    EXPECT_EQ(b->GetComponent("MonoBehaviour"), part);
    // The transform counts as a component, so there are two.
    EXPECT_EQ(b->GetComponents<Component>().size(), 2u);
}

TEST(Scenes, DontDestroyOnLoadSurvivesUnloadingTheActiveScene) {
    Engine e;
    Scene& first = e.activeScene();
    auto keep = GameObject::Create("Keep", e);
    auto gone = GameObject::Create("Gone", e);
    // Moves the object out of the first scene into the persistent one, so it has to come before
    // the unload.
    DontDestroyOnLoad(keep.get());
    EXPECT_EQ(keep->scene(), &e.persistentScene());
    Scene& next = e.CreateScene("Next");
    // The new scene is made active before the old one goes; first must not be used after
    // UnloadScene.
    e.SetActiveScene(next);
    e.UnloadScene(first);
    EXPECT_FALSE(IsAlive(gone));
    EXPECT_TRUE(IsAlive(keep));
    EXPECT_EQ(e.FindGameObject("Keep"), keep);
    EXPECT_EQ(&e.activeScene(), &next);
    auto fresh = GameObject::Create("Fresh", e);
    EXPECT_EQ(fresh->scene(), &next);
}

}  // namespace
}  // namespace lumora::engine::test
