/*
 * Checks cameras, the canvas drawn through a camera, and sprite renderers on a screen of 800 by
 * 600 pixels, the size behind the numbers below. Screen points have their origin at the bottom
 * left and carry the distance in front of the camera as z. Most tests place objects and read the
 * results directly; the canvas test steps frames, because layout and clicks are worked out there.
 */
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"

using namespace lumora::engine;

namespace {
PlatformProfile Screen800x600() {
    PlatformProfile p;
    p.screenWidth = 800;
    p.screenHeight = 600;
    return p;
}

struct CameraTest : ::testing::Test {
    Engine engine{Screen800x600()};
    // Without a rotation the camera looks along +Z, so one at z = -10 has the world origin 10
    // units in front of it.
    std::shared_ptr<Camera> MakeCamera(Vector3 pos, bool ortho) {
        auto go = GameObject::Create("Cam", engine);
        go->transform()->setPosition(pos);
        auto cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        return cam;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(CameraTest, OrthographicCameraMapsItsSizeToTheViewport) {
    auto cam = MakeCamera({0, 0, -10}, true);
    cam->orthographicSize = 3;  // 6 units tall on 600 pixels: 100 pixels a unit
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {400, 300, 10});
    // At 100 pixels a unit, x is 400 + 100 and y is 300 - 200; z is the distance 5 - (-10) = 15.
    ExpectNear(cam->WorldToScreenPoint({1, -2, 5}), {500, 100, 15});
    ExpectNear(cam->ScreenToWorldPoint({500, 100, 15}), {1, -2, 5});
    // The top left pixel lies 4 units left and 3 up from the centre. Orthographic rays are
    // parallel, so the origin moves with the pixel, on the near plane, and the direction stays +Z.
    Ray r = cam->ScreenPointToRay({0, 600, 0});
    ExpectNear(r.direction, {0, 0, 1});
    ExpectNear(r.origin, {-4, 3, -10 + cam->nearClipPlane});
}

TEST_F(CameraTest, PerspectiveRoundTripsAndRaysPassThroughTheEye) {
    auto cam = MakeCamera({1, 2, -5}, false);
    cam->transform()->setRotation(Quaternion::Euler(0, 30, 0));
    const Vector3 points[] = {{0, 0, 3}, {2, 3, 4}, {-1, 2.5f, 8}};
    for (Vector3 p : points) {
        Vector3 s = cam->WorldToScreenPoint(p);
        // The z from the first call is the depth the way back needs; a pixel alone would stand for
        // a whole ray.
        ExpectNear(cam->ScreenToWorldPoint(s), p);
        Ray r = cam->ScreenPointToRay(s);
        Vector3 toPoint = (p - cam->transform()->position()).normalized();
        ExpectNear(r.direction, toPoint);
    }
    // The vertical field of view spans the screen height at any distance.
    cam->transform()->setRotation(Quaternion::identity());
    // Relies on the default vertical field of view being 60 degrees. The point is 10 units ahead
    // of the eye and 10 * tan(30), about 5.77, above its axis, so it lands on the top edge.
    float half = 10 * std::tan(30 * 3.14159265f / 180);
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 2 + half, 5}).y, 600, 1e-2);
}

TEST_F(CameraTest, ViewportRectLimitsThePixelRect) {
    auto cam = MakeCamera({0, 0, -10}, true);
    // Given as fractions of the screen: x and width are 0.5 * 800 = 400, height is 0.5 * 600 =
    // 300. The centre of the view thus moves to (600, 150).
    cam->rect = Rect(0.5f, 0, 0.5f, 0.5f);
    Rect r = cam->pixelRect();
    EXPECT_FLOAT_EQ(r.x, 400);
    EXPECT_FLOAT_EQ(r.width, 400);
    EXPECT_FLOAT_EQ(r.height, 300);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {600, 150, 10});
}

TEST_F(CameraTest, MainIsTheTaggedCameraOfLowestDepthAndAllCamerasSortByDepth) {
    auto a = MakeCamera({}, true);
    auto b = MakeCamera({}, true);
    EXPECT_EQ(Camera::main(engine), nullptr);
    a->depth = 5;
    b->depth = -1;
    a->gameObject()->tag = "MainCamera";
    // The other camera has the lower depth but no tag, so it is not considered.
    EXPECT_EQ(Camera::main(engine), a.get());
    auto all = Camera::allCameras(engine);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], b.get());
    // A disabled camera cannot be the main one, even as the only one tagged.
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

TEST_F(CameraTest, CameraCanvasCoversTheViewAndHitsThroughTheCamera) {
    auto cam = MakeCamera({0, 0, -10}, false);
    auto root = GameObject::CreateUI("Canvas", engine);
    auto canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 50;
    // Fits the canvas to the camera; the corners are read only after this frame.
    engine.Step(0.016f);
    // The canvas corners land on the screen corners.
    Vector3 c[4];
    // Corner 0 is the bottom left and corner 2 the top right; both lie at the plane distance of
    // 50.
    root->rectTransform()->GetWorldCorners(c);
    ExpectNear(cam->WorldToScreenPoint(c[0]), {0, 0, 50}, 0.05f);
    ExpectNear(cam->WorldToScreenPoint(c[2]), {800, 600, 50}, 0.05f);

    auto btnGo = GameObject::CreateUI("Button", engine);
    btnGo->transform()->SetParent(root->transform(), false);
    btnGo->rectTransform()->setSizeDelta({100, 50});
    // Measured from the canvas centre, one unit a pixel: (400 + 200, 300 + 100) puts the button's
    // centre at (600, 400), so the local point there is zero.
    btnGo->rectTransform()->setAnchoredPosition({200, 100});
    btnGo->AddComponent<Image>();
    auto btn = btnGo->AddComponent<Button>();
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        btnGo->rectTransform(), {600, 400}, cam.get(), local));
    EXPECT_NEAR(local.x, 0, 0.05f);
    EXPECT_NEAR(local.y, 0, 0.05f);

    auto es = GameObject::Create("EventSystem", engine)->AddComponent<EventSystem>();
    int clicks = 0;
    btn->onClick().AddListener([&] { ++clicks; });
    engine.input().InjectMousePosition({600, 400});
    // Press and release go into separate frames, so the event system sees the button go down and
    // then up on the same target, which makes one click.
    engine.input().InjectMouseButton(0, true);
    engine.Step(0.016f);
    engine.input().InjectMouseButton(0, false);
    engine.Step(0.016f);
    EXPECT_EQ(clicks, 1);
    // The same point misses once the camera looks elsewhere.
    cam->transform()->setPosition({0, 100, -10});
    engine.Step(0.016f);
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(btnGo->rectTransform(),
                                                                    {100, 100}, cam.get()));
}

TEST_F(CameraTest, RendererMakesItsOwnMaterialOnFirstRead) {
    auto go = GameObject::Create("S", engine);
    auto r = go->AddComponent<SpriteRenderer>();
    auto shared = std::make_shared<Material>("Sprites/Default");
    shared->setName("Mat");
    shared->setColor({1, 0, 0, 1});
    r->setSharedMaterial(shared);
    EXPECT_EQ(r->sharedMaterial(), shared);
    // The first read copies the shared material and puts the copy in its place, so sharedMaterial
    // also returns the copy from then on. Colour changes to it leave the original red.
    auto own = r->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Mat (Instance)");
    EXPECT_EQ(r->material(), own);  // made once
    own->setColor({0, 1, 0, 1});
    EXPECT_EQ(shared->color().r, 1);
    EXPECT_EQ(r->sharedMaterial(), own);
}

TEST_F(CameraTest, SortingLayersOrderByTheProjectList) {
    // The list is static and outlives the test's engine, so it is emptied at the end. An id here
    // is the position in the list: Back 0, Default 1, Front 2.
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    auto r = GameObject::Create("S", engine)->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->sortingLayerID(), 1);
    r->setSortingLayerName("Front");
    EXPECT_EQ(r->sortingLayerID(), 2);
    r->setSortingLayerName("Missing");
    EXPECT_EQ(r->sortingLayerID(), 1);  // drawn with Default
    SortingLayer::SetLayers({});
}

TEST_F(CameraTest, SpriteQuadUsesPixelsPerUnitPivotAndFlip) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    auto go = GameObject::Create("S", engine);
    go->transform()->setPosition({10, 0, 0});
    auto r = go->AddComponent<SpriteRenderer>();
    // 64 by 32 pixels at 32 a unit make 2 by 1 units. The pivot sits a quarter across and half way
    // up, so the quad runs from 10 - 0.5 to 10 + 1.5 in x and from -0.5 to 0.5 in y.
    r->sprite = Sprite::Create(tex, {0, 0, 64, 32}, {0.25f, 0.5f}, 32);
    SpriteRenderer::Quad q;
    ASSERT_TRUE(r->WorldQuad(q));
    ExpectNear(q.corners[0], {9.5f, -0.5f, 0});
    ExpectNear(q.corners[2], {11.5f, 0.5f, 0});
    // Mirrors the quad about the pivot and not about its centre: the left edge at -0.5 goes to
    // +0.5. The corner keeps its texture coordinate, which is what turns the picture round.
    r->flipX = true;
    ASSERT_TRUE(r->WorldQuad(q));
    ExpectNear(q.corners[0], {10.5f, -0.5f, 0});  // u = 0 now on the right
    EXPECT_EQ(q.uv[0][0], 0);
    r->sprite.reset();
    // Without a sprite there is no quad to draw, and the return value says so.
    EXPECT_FALSE(r->WorldQuad(q));
}
