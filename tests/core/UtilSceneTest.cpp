/*
 * Checks the scene helpers that find objects by path, replace components and clear children. Each
 * case builds its own small tree, root with children a and b, and c below a, inside its own
 * engine. Null inputs are expected to give null or do nothing.
 */
#include <gtest/gtest.h>

#include "core/UtilScene.h"
#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

using namespace lumora;
using engine::GameObject;

namespace {

struct Marker : engine::MonoBehaviour {
    const char* TypeName() const override { return "Marker"; }
    int n = 0;
};

// The engine is declared first, so it is built before the objects that need it and destroyed after
// the pointers to them.
struct Tree {
    engine::Engine engine;
    std::shared_ptr<GameObject> root = GameObject::Create("root", engine);
    std::shared_ptr<GameObject> a = GameObject::Create("a", engine);
    std::shared_ptr<GameObject> b = GameObject::Create("b", engine);
    std::shared_ptr<GameObject> c = GameObject::Create("c", engine);
    Tree() {
        a->transform()->SetParent(root->transform());
        b->transform()->SetParent(root->transform());
        c->transform()->SetParent(a->transform());
    }
};

}  // namespace

TEST(UtilScene, ChildAndPeer) {
    Tree t;
    EXPECT_EQ(Util::Child(t.root.get(), "a/c"), t.c.get());
    EXPECT_EQ(Util::Child(t.root->transform(), "b"), t.b.get());
    EXPECT_EQ(Util::Child(t.root.get(), "x"), nullptr);
    // The cast selects the GameObject overload; a bare nullptr would fit the transform overload as
    // well.
    EXPECT_EQ(Util::Child(static_cast<GameObject*>(nullptr), "a"), nullptr);
    EXPECT_EQ(Util::Peer(t.a.get(), "b"), t.b.get());
    // The search starts from the parent, so an object can find itself by its own name.
    EXPECT_EQ(Util::Peer(t.c->transform(), "c"), t.c.get());
    EXPECT_EQ(Util::Peer(t.root.get(), "a"), nullptr);  // a root has no parent
}

TEST(UtilScene, GetAndAdd) {
    Tree t;
    EXPECT_EQ(UtilScene::Get<Marker>(t.root.get(), "a/c"), nullptr);
    auto first = UtilScene::Add<Marker>(t.c.get());
    // With two markers present, Get must return the first one added.
    t.c->AddComponent<Marker>();
    ASSERT_TRUE(first);
    EXPECT_EQ(UtilScene::Get<Marker>(t.root.get(), "a/c"), first);
    auto fresh = UtilScene::Add<Marker>(t.c.get());  // every older one destroyed first
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(t.c->GetComponents<Marker>(), std::vector<std::shared_ptr<Marker>>{fresh});
    EXPECT_EQ(UtilScene::Get<Marker>(t.root.get(), "missing"), nullptr);
    EXPECT_EQ(UtilScene::Get<Marker>(static_cast<GameObject*>(nullptr), "a"), nullptr);
    EXPECT_EQ(UtilScene::Add<Marker>(static_cast<GameObject*>(nullptr)), nullptr);
    // A component can serve as the start too: the path is resolved from the object it belongs to.
    EXPECT_EQ(UtilScene::Get<Marker>(static_cast<engine::Component*>(t.a->transform()), "c"),
              fresh);
}

TEST(UtilScene, ClearChildDestroysAllChildrenAtTheEndOfTheFrame) {
    Tree t;
    Util::ClearChild(t.root->transform());
    Util::ClearChild(nullptr);
    t.engine.RunFrames(1);
    EXPECT_TRUE(t.a->destroyed());
    EXPECT_TRUE(t.b->destroyed());
    // c is not a direct child of root; it goes because its parent a is destroyed.
    EXPECT_TRUE(t.c->destroyed());
    EXPECT_EQ(t.root->transform()->childCount(), 0);
}
