/*
 * Exercises a set of small view components: rolling and scaled text, particle scaling, ordering
 * and clipping, entry and sprite animations, a scratch card and QR images. Tests on the Views
 * fixture own an engine whose console lines are gathered in lines, so that errors can be counted.
 * They create objects directly, step the engine where a component works over time, and read back
 * its fields or the transform, texture or material it changed. Scratch adds a card and calls its
 * pointer handlers directly, without going through the input system.
 */
#include <gtest/gtest.h>
#include <qrencode.h>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/EventData.h"
#include "widgets/CreateQR.h"
#include "widgets/EraseHandler.h"
#include "widgets/GridEntryAnimation.h"
#include "widgets/ParticleRectClipper.h"
#include "widgets/RandomAnimation.h"
#include "widgets/RenderQueue.h"
#include "widgets/TextAutoScale.h"
#include "widgets/TextRoll.h"
#include "widgets/UIParticleScale.h"
#include "widgets/UISpriteAnimation.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

struct Views : ::testing::Test {
    Engine engine;
    std::vector<std::pair<LogType, std::string>> lines;
    void SetUp() override {
        engine.console().SetPrintEnabled(false);
        // Stores type and text of each console line. Printing is off, so errors that a test
        // provokes do not clutter its output.
        engine.console().Subscribe([this](const std::string& m, const std::string&, LogType t) {
            lines.emplace_back(t, m);
        });
    }
    int Count(LogType t) {
        int n = 0;
        for (auto& l : lines) n += l.first == t;
        return n;
    }
};

TEST_F(Views, TextRollReachesItsTargetExactlyInAboutHalfASecond) {
    auto go = GameObject::CreateUI("Roll", engine);
    auto roll = go->AddComponent<TextRoll>();
    struct Case {
        int64_t from, to;
    };
    // Covers counting up, counting down and the smallest step, one after another on the same
    // component, so ChangeText must also work after a finished roll.
    for (Case c : {Case{0, 1000}, Case{1000, 0}, Case{5, 6}}) {
        roll->ChangeText(c.from, c.to);
        int frames = 0;
        // m_IsBegin drops when the roll is over. The cap of 1000 frames turns a roll that does not
        // end into a failed check, not a hang.
        while (roll->m_IsBegin && frames < 1000) {
            engine.Step(1.f / 60);
            ++frames;
        }
        EXPECT_EQ(roll->text(), std::to_string(c.to));
        if (c.from == 0) {
            // Half a second is 30 frames, give or take 3.
            EXPECT_NEAR(frames / 60.0, 0.5, 0.05);
        }
    }
}

TEST_F(Views, TextAutoScaleTakesOffAUnitPerExtraCharacter) {
    auto go = GameObject::CreateUI("Label", engine);
    auto text = go->AddComponent<Text>();
    auto scale = go->AddComponent<TextAutoScale>();
    scale->maxLength = 5;
    scale->unitScale = 0.05f;
    // Seven characters are two over the limit of 5, so the scale is 1 - 2 * 0.05 = 0.9.
    text->setText("1234567");
    engine.Step(1.f / 60);
    EXPECT_NEAR(go->transform()->localScale().x, 0.9f, 1e-6);
    // Two characters, but six bytes in UTF-8. Counting bytes would exceed the limit of 5 and give
    // 0.95, so the expected 1 shows that characters are counted.
    text->setText("游戏");
    engine.Step(1.f / 60);
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, 1);
}

TEST_F(Views, UIParticleScaleShrinksOnlyOnNarrowScreens) {
    struct Case {
        int w, h;
        float expected;
    };
    // 1080 / 1920 is exactly 0.5625 and leaves the scale alone. 1080 / 2340 is about 0.4615, and
    // divided by 0.5625 that gives 0.82, so the child's 2 becomes about 1.64.
    for (Case c : {Case{1080, 2340, (1080.f / 2340.f) / 0.5625f}, Case{1080, 1920, 1.f}}) {
        engine.screen().SetResolution(c.w, c.h, true);
        auto root = GameObject::Create("Fx", engine);
        // Kept inactive until the child and its particle system are in place, so the component
        // first becomes active with the whole hierarchy below it.
        root->SetActive(false);
        auto child = GameObject::Create("Spark", engine);
        child->transform()->SetParent(root->transform(), false);
        child->transform()->setLocalScale({2, 2, 2});
        child->AddComponent<ParticleSystem>();
        root->AddComponent<UIParticleScale>();
        root->SetActive(true);
        engine.Step(1.f / 60);
        EXPECT_NEAR(child->transform()->localScale().x, 2 * c.expected, 1e-5) << c.h;
    }
    EXPECT_NEAR((1080.f / 2340.f) / 0.5625f, 0.82f, 0.005);
}

TEST_F(Views, RenderQueueSetsOrdersOfRenderersWithMaterialsOnce) {
    auto go = GameObject::Create("Fx", engine);
    go->AddComponent<ParticleSystem>();
    auto withMat = go->AddComponent<ParticleSystemRenderer>();
    // This material is the one difference that matters: the renderer with it gets order 3000, and
    // the child's renderer without one stays at 0.
    withMat->setSharedMaterial(std::make_shared<Material>("Particles/Additive"));
    auto child = GameObject::Create("Bare", engine);
    child->transform()->SetParent(go->transform(), false);
    auto bare = child->AddComponent<ParticleSystemRenderer>();
    auto q = go->AddComponent<RenderQueue>();
    engine.Step(1.f / 60);
    EXPECT_EQ(withMat->sortingOrder, 3000);
    EXPECT_EQ(bare->sortingOrder, 0);
    // The component switches itself off after setting the orders, so later frames do not repeat
    // the work.
    EXPECT_FALSE(q->enabled());
}

TEST_F(Views, ParticleRectClipperPushesItsWorldRectangleWhenItChanges) {
    auto canvas = GameObject::CreateUI("Canvas", engine);
    canvas->AddComponent<Canvas>();
    auto area = GameObject::CreateUI("Area", engine);
    area->transform()->SetParent(canvas->transform(), false);
    area->rectTransform()->setSizeDelta({100, 50});
    auto fx = GameObject::Create("Fx", engine);
    fx->transform()->SetParent(area->transform(), false);
    fx->AddComponent<ParticleSystem>();
    auto r = fx->AddComponent<ParticleSystemRenderer>();
    engine.Step(1.f / 60);
    auto clip = area->AddComponent<ParticleRectClipper>();
    Rect w = clip->WorldRect();
    // No frame has run since the component was added, so the rectangle must be pushed as soon as
    // it is enabled. The vector holds the corners in the order xMin, yMin, xMax, yMax.
    EXPECT_EQ(r->material()->GetVector("_ClipRect"),
              Vector4(w.xMin(), w.yMin(), w.xMax(), w.yMax()));
    area->rectTransform()->setAnchoredPosition({30, 0});
    // A move is picked up in the next frame and not at the call. The area moved by 30, so xMin
    // grows by 30 against the rectangle read before.
    engine.Step(1.f / 60);
    EXPECT_FLOAT_EQ(r->material()->GetVector("_ClipRect").x, w.xMin() + 30);
    clip->setEnabled(false);
    // Disabling clears the vector at once, without a frame, and takes the clipper off the engine's
    // list.
    EXPECT_EQ(r->material()->GetVector("_ClipRect"), Vector4(0, 0, 0, 0));
    EXPECT_EQ(engine.clipping().count(), 0u);
}

TEST_F(Views, GridEntrySlidesChildrenBackAndWithoutChildrenFailsWithOneLine) {
    auto grid = GameObject::CreateUI("Grid", engine);
    std::vector<std::shared_ptr<GameObject>> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(GameObject::CreateUI("Item", engine));
        kids.back()->transform()->SetParent(grid->transform(), false);
        // The different heights 0, -50 and -100 show that each child returns to its own place.
        kids.back()->transform()->setLocalPosition({0, -50.f * i, 0});
    }
    auto anim = grid->AddComponent<GridEntryAnimation>();
    // Adding the component is enough to move the children out to x = 10000; no frame has run yet.
    EXPECT_FLOAT_EQ(kids[2]->transform()->localPosition().x, 10000);
    engine.RunFrames(60, 1.f / 60);  // t = 1: nothing moved yet
    EXPECT_FLOAT_EQ(kids[0]->transform()->localPosition().x, 10000);
    // By t = 2 the children are back, and the component has disabled itself and emptied its stored
    // positions.
    engine.RunFrames(60, 1.f / 60);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kids[static_cast<size_t>(i)]->transform()->localPosition(),
                  Vector3(0, -50.f * i, 0));
    EXPECT_FALSE(anim->enabled());
    EXPECT_TRUE(anim->v3List.empty());

    auto empty = GameObject::CreateUI("Empty", engine);
    empty->AddComponent<GridEntryAnimation>();
    // The error comes from adding the component to a grid without children, and no frame is needed
    // for it. Count covers the whole test, so it also shows that the first grid logged none.
    EXPECT_EQ(Count(LogType::Error), 1);
}

TEST(RandomAnimationWait, NeverReachesTheUpperBound) {
    // The fixed seed makes each run draw the same sequence from the generator.
    std::mt19937 rng(42);
    int seen[6] = {};
    for (int i = 0; i < 2000; ++i) {
        int w = RandomAnimation::PickWait(1, 5, rng);
        // The two ASSERTs also guard the array: a value out of range ends the test before seen is
        // indexed with it.
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 4);
        ++seen[w];
    }
    for (int w = 1; w <= 4; ++w) EXPECT_GT(seen[w], 0);
    // Equal bounds leave no value below the upper one; the bound itself is returned.
    EXPECT_EQ(RandomAnimation::PickWait(3, 3, rng), 3);
}

TEST_F(Views, SpriteAnimationWithoutLoopStopsOnTheLastFrame) {
    auto go = GameObject::CreateUI("Anim", engine);
    auto img = go->AddComponent<Image>();
    // Inactive while frames, FPS and AutoPlay are filled in, so that playing starts with all of
    // them set.
    go->SetActive(false);
    auto anim = go->AddComponent<UISpriteAnimation>();
    auto tex = std::make_shared<Texture2D>(8, 8);
    for (int i = 0; i < 3; ++i)
        anim->SpriteFrames.push_back(Sprite::Create(tex, {0, 0, 2.f + i, 4}));
    anim->FPS = 10;
    anim->AutoPlay = true;
    go->SetActive(true);
    // Three sprites at 10 FPS take 0.3 s. After a full second a looping animation would still be
    // playing; this one has to rest on index 2.
    engine.RunFrames(60, 1.f / 60);
    EXPECT_FALSE(anim->IsPlaying);
    EXPECT_EQ(anim->mCurFrame, 2);
    EXPECT_EQ(img->sprite(), anim->SpriteFrames[2]);
    // Rewind does more than go back: it shows the first sprite at once and starts playing again,
    // even after the animation has ended.
    anim->Rewind();
    EXPECT_EQ(img->sprite(), anim->SpriteFrames[0]);
    EXPECT_TRUE(anim->IsPlaying);
}

struct Scratch : Views {
    std::shared_ptr<GameObject> go;
    std::shared_ptr<EraseHandler> eh;
    std::shared_ptr<RawImage> raw;
    int finished = 0;
    // Replaces card, image and handler, so a test may call it twice. The counter finished is not
    // reset here.
    void Make(std::shared_ptr<Texture2D> cover) {
        go = GameObject::CreateUI("Card", engine);
        raw = go->AddComponent<RawImage>();
        raw->setTexture(std::move(cover));
        eh = go->AddComponent<EraseHandler>();
        eh->eraseFinishEvent = [this] { ++finished; };
    }
    void Press(Vector2 p) {
        PointerEventData e;
        e.position = p;
        eh->OnPointerDown(e);
    }
    void Drag(Vector2 p) {
        PointerEventData e;
        e.position = p;
        eh->OnDrag(e);
    }
};

// A cover with alpha 255 in each pixel, so all w * h of them can be erased.
std::shared_ptr<Texture2D> Opaque(int w, int h) {
    auto t = std::make_shared<Texture2D>(w, h);
    std::vector<Color32> px(static_cast<size_t>(w) * h, Color32(200, 150, 100, 255));
    t->SetPixels32(px);
    return t;
}

TEST_F(Scratch, AShortDragErasesNothingAndNinetyPercentHidesTheCoverOnce) {
    Make(Opaque(100, 100));
    ASSERT_TRUE(eh->Init());
    EXPECT_NE(raw->texture(), nullptr);
    Press({0, 0});
    // On a 100 x 100 cover there are 10000 pixels, and a single press in the middle clears more
    // than 7000 of them.
    float first = eh->eraseLength;
    EXPECT_GT(first, 7000);
    // Only 5 units from the last erasing point, too near to erase again.
    Drag({5, 0});
    EXPECT_EQ(eh->eraseLength, first);
    EXPECT_FALSE(eh->isFinish);
    // Positions are measured from the card's centre, so 49 lies just inside an edge. These presses
    // clear what the first one left; the one that brings the share to 0.9 ends the game, and any
    // that follow must not raise the event again.
    for (Vector2 c : {Vector2{-49, -49}, Vector2{49, -49}, Vector2{-49, 49}, Vector2{49, 49}})
        Press(c);
    EXPECT_TRUE(eh->isFinish);
    EXPECT_GE(eh->tempPercent, 0.9f);
    EXPECT_FALSE(raw->enabled());
    EXPECT_EQ(finished, 1);
    float done = eh->eraseLength;
    // After the end a press changes neither the erased length nor the event count.
    Press({10, 10});
    EXPECT_EQ(eh->eraseLength, done);
    EXPECT_EQ(finished, 1);
    // The cover's pixels are the working copy's, erased to transparent.
    EXPECT_EQ(raw->texture()->GetPixel32(50, 50)[3], 0);
}

TEST_F(Scratch, TransparentPixelsNeverCountAndAnUnreadableCoverIsRefused) {
    auto cover = Opaque(100, 100);
    // Makes the left half transparent, which leaves 5000 pixels that can be erased.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) cover->SetPixel32(x, y, {0, 0, 0, 0});
    Make(cover);
    ASSERT_TRUE(eh->Init());
    for (Vector2 c :
         {Vector2{0, 0}, Vector2{-49, -49}, Vector2{49, -49}, Vector2{-49, 49}, Vector2{49, 49}})
        Press(c);
    // All opaque pixels are gone, yet the share is 5000 / 10000: transparent ones stay in the
    // total but are not counted as erased. Such a cover therefore stays below the 0.9 it needs to
    // finish.
    EXPECT_FLOAT_EQ(eh->tempPercent, 0.5f);
    EXPECT_FALSE(eh->isFinish);

    auto locked = Opaque(10, 10);
    locked->isReadable = false;
    Make(locked);
    EXPECT_FALSE(eh->Init());
    EXPECT_EQ(Count(LogType::Error), 1);
    Press({0, 0});  // no working copy: nothing happens
    EXPECT_EQ(eh->eraseLength, 0);
}

// One line per erasing point, through whichever reader the console has: a listener, or only
// its printer.
TEST_F(Scratch, EachErasingPointLogsItsPercentage) {
    Make(Opaque(100, 100));
    ASSERT_TRUE(eh->Init());
    // Drops whatever was logged during setup, so the comparison below sees only the lines of the
    // erasing points.
    lines.clear();
    Press({0, 0});
    Drag({5, 0});  // too short: erases nothing, says nothing
    // The distance is taken from the last point that erased, which is still the press at 0, so
    // this is 30 units and counts.
    Drag({30, 0});
    PointerEventData up;
    up.position = {-45, 45};
    // Lifting the pointer erases too, which accounts for the third percentage.
    eh->OnPointerUp(up);
    std::vector<std::string> said;
    for (auto& l : lines) said.push_back(l.second);
    EXPECT_EQ(said, (std::vector<std::string>{"擦除百分比 : 0.78", "擦除百分比 : 0.88",
                                              "擦除百分比 : 0.93"}));

    // A second engine with a sink and no subscriber, as the fixture's own always has one. The line
    // must still be produced, here with the printer's "[Log] " prefix.
    Engine quiet;
    std::vector<std::string> printed;
    quiet.console().SetSink([&](LogType, std::string_view l) { printed.emplace_back(l); });
    auto card = GameObject::CreateUI("Card", quiet);
    card->AddComponent<RawImage>()->setTexture(Opaque(100, 100));
    auto handler = card->AddComponent<EraseHandler>();
    ASSERT_TRUE(handler->Init());
    ASSERT_EQ(quiet.console().subscriberCount(), 0u);
    printed.clear();
    PointerEventData down;
    down.position = {0, 0};
    handler->OnPointerDown(down);
    EXPECT_EQ(printed, (std::vector<std::string>{"[Log] 擦除百分比 : 0.78"}));
}

TEST(ScratchRound, PercentagesRoundHalvesToEven) {
    // 0.125 is exact in binary and so a true tie; it goes to the even 0.12, not 0.13. The other
    // two values lie just above and just below 0.895 and round to the nearest hundredth.
    EXPECT_FLOAT_EQ(EraseHandler::RoundPercent(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(EraseHandler::RoundPercent(0.8951f), 0.9f);
    EXPECT_FLOAT_EQ(EraseHandler::RoundPercent(0.8949f), 0.89f);
}

TEST_F(Views, QrPixelsMatchTheEncodersModules) {
    const std::string text = "https://hall.example/invite?code=8842";
    const int size = 230;
    std::vector<Color32> px = CreateQR::Encode(text, size, size);
    ASSERT_EQ(px.size(), static_cast<size_t>(size * size));
    // Encodes the same bytes independently with version 0, which lets the library pick the
    // smallest version that fits, and the lowest error correction level. The module grid is the
    // same only if CreateQR uses matching settings.
    QRcode* code =
        QRcode_encodeData(static_cast<int>(text.size()),
                          reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_L);
    ASSERT_NE(code, nullptr);
    // Modules are drawn as whole pixels: scale is rounded down, and what is left of the 230 pixels
    // is split around the code as pad.
    const int n = code->width, full = n + 2 * CreateQR::kQuietZone, scale = size / full;
    const int pad = (size - full * scale) / 2;
    int mismatches = 0;
    for (int my = 0; my < n; ++my)
        for (int mx = 0; mx < n; ++mx) {
            // Samples the middle of each module, so a rounding slip at a module's border does not
            // matter.
            int x = pad + (mx + CreateQR::kQuietZone) * scale + scale / 2;
            int yTop = pad + (my + CreateQR::kQuietZone) * scale + scale / 2;
            // Modules count rows from the top and the pixel array from the bottom, hence the
            // flipped row.
            const Color32& c = px[static_cast<size_t>(size - 1 - yTop) * size + x];
            // The lowest bit of a module byte tells dark from light; the other bits carry details
            // of the encoder and are masked off.
            bool dark = code->data[my * n + mx] & 1;
            mismatches += (c.r == 0) != dark;
        }
    QRcode_free(code);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(px[0], Color32(255, 255, 255, 255));  // quiet zone

    auto go = GameObject::CreateUI("Qr", engine);
    auto raw = go->AddComponent<RawImage>();
    // Width and height differ, so the height check would notice the two being swapped.
    CreateQR::CreateQr(raw.get(), text, 100, 120);
    ASSERT_NE(raw->texture(), nullptr);
    EXPECT_EQ(raw->texture()->height(), 120);
}

TEST_F(Views, AQrTextTooLongForAnyVersionIsOneErrorAndNoImage) {
    auto go = GameObject::CreateUI("Qr", engine);
    auto raw = go->AddComponent<RawImage>();
    // 8000 bytes exceed what even the largest QR version can hold, so encoding has to fail. The
    // image keeps its empty texture and exactly one error is logged.
    CreateQR::CreateQr(raw.get(), std::string(8000, 'x'), 100, 100);
    EXPECT_EQ(raw->texture(), nullptr);
    EXPECT_EQ(Count(LogType::Error), 1);
}

}  // namespace
