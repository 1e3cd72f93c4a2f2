/*
 * Drives a LuaBehaviour on a panel under the fixture's canvas with pointer, scroll and key input,
 * and checks which registered functions run, what they receive and when they are released. Control
 * and update callbacks land in the calls list of a FakeFunction, while the notices for the back
 * and home keys go through the shell's Lua manager and land in the fixture's recorder. Input takes
 * effect only when a frame is stepped, so a test injects it, steps and then checks. The last test
 * swaps in a function that throws and reads the error log instead.
 */
#include "PointerFixture.h"
#include "engine/platform/PlatformProfile.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "scripting/LuaBehaviour.h"

using namespace lumora;
using namespace lumora::engine;
using lumora::testing::PointerFixture;

namespace {
// A script function standing in for a Lua one: records its calls, can be released. Objects are
// recorded by instance id: holding them would tie the control to itself through its listener.
class FakeFunction : public ScriptFunction {
public:
    std::vector<ValueList> calls;
    bool disposed = false;
    ValueList Call(const ValueList& args) override {
        // Throws before anything is recorded, so calls holds only the calls made before the
        // release.
        if (disposed) throw std::runtime_error("call of a released function");
        ValueList rec;
        // A live object becomes its integer id, which is why the tests compare AsInteger() with
        // GetInstanceID(). A null object and plain values are recorded unchanged.
        for (const auto& a : args)
            rec.push_back(a.type() == ValueType::Object && a.AsObject()
                              ? Value(a.AsObject()->GetInstanceID())
                              : a);
        calls.push_back(rec);
        return {};
    }
    void Dispose() override { disposed = true; }
    bool IsValid() const override { return !disposed; }
};

struct LuaBehaviourTest : PointerFixture {
    std::shared_ptr<LuaBehaviour> panel;
    void SetUp() override {
        // The base SetUp must come first: it creates the canvas that the panel is parented to.
        PointerFixture::SetUp();
        auto go = GameObject::CreateUI("HallPanel", engine);
        go->transform()->SetParent(canvas->transform(), false);
        panel = go->AddComponent<LuaBehaviour>();
    }
    std::shared_ptr<FakeFunction> Fn() { return std::make_shared<FakeFunction>(); }
};
}  // namespace

TEST_F(LuaBehaviourTest, ToggleOffCallsNothingAndOnCallsWithTrue) {
    // The box is 100 x 50 around (200, 100), so it covers x 150 to 250 and y 75 to 125, and a
    // click at its centre hits it.
    auto go = Box("Sound", 200, 100);
    auto toggle = go->AddComponent<Toggle>();
    auto f = Fn();
    panel->AddToggle(go.get(), f);
    Click(200, 100);  // on
    Click(200, 100);  // off
    // An assertion rather than an expectation, because the next lines index calls[0]. One entry
    // after two clicks means that switching off was not passed on.
    ASSERT_EQ(f->calls.size(), 1u);
    EXPECT_EQ(f->calls[0][0].AsInteger(), go->GetInstanceID());
    EXPECT_EQ(f->calls[0][1], Value(true));
}

TEST_F(LuaBehaviourTest, AddClickBothFormsRegisterAlikeAndDuplicatesRaise) {
    // The rounds leave the third argument out, pass true and pass false; all three must behave the
    // same.
    for (int form = 0; form < 3; ++form) {
        auto go = Box("Btn", 200, 100);
        go->AddComponent<Button>();
        auto f = Fn();
        if (form == 0) panel->AddClick(go.get(), f);
        if (form == 1) panel->AddClick(go.get(), f, true);
        if (form == 2) panel->AddClick(go.get(), f, false);
        // The map key is the control's instance id written as decimal text.
        EXPECT_EQ(panel->buttons.count(std::to_string(go->GetInstanceID())), 1u);
        Click(200, 100);
        EXPECT_EQ(f->calls.size(), 1u) << "form " << form;
        auto second = Fn();
        // The duplicate is refused before a listener is added: the next click raises the count of
        // f from 1 to 2 and leaves second empty.
        EXPECT_THROW(panel->AddClick(go.get(), second), std::runtime_error);
        Click(200, 100);
        EXPECT_EQ(f->calls.size(), 2u);  // the first registration stays in force
        EXPECT_TRUE(second->calls.empty());
        // Each round puts its box at the same place, so hiding this one leaves the next round's
        // box as the only target there.
        go->SetActive(false);
    }
}

TEST_F(LuaBehaviourTest, MissingControlRaisesAfterRecordingAndAbsentArgumentsDoNothing) {
    auto go = Box("Plain", 200, 100);
    // The box has an Image but no Button. The call raises, yet its map entry stays, so the same
    // call raises again and the map size remains 1.
    EXPECT_THROW(panel->AddClick(go.get(), Fn()), std::runtime_error);
    EXPECT_THROW(panel->AddClick(go.get(), Fn()), std::runtime_error);  // now a duplicate
    EXPECT_EQ(panel->buttons.size(), 1u);
    // A null object or a null function returns without raising and without a new entry.
    panel->AddClick(nullptr, Fn());
    panel->AddClick(go.get(), nullptr);
    panel->AddToggle(nullptr, Fn());
    EXPECT_EQ(panel->buttons.size(), 1u);
}

TEST_F(LuaBehaviourTest, RemoveClickOnlyForRegisteredButtonsAndKeepsTemplateListeners) {
    auto go = Box("Btn", 200, 100);
    auto button = go->AddComponent<Button>();
    int templ = 0, other = 0;
    button->onClick().AddPersistentListener([&] { ++templ; });
    button->onClick().AddListener([&] { ++other; });
    panel->RemoveClick(go.get());  // never registered: everything stays
    // Persistent listeners are not part of this count: one of each kind is attached and the result
    // is 1.
    EXPECT_EQ(button->onClick().GetRuntimeListenerCount(), 1);
    auto f = Fn();
    panel->AddClick(go.get(), f);
    // For a registered button this releases the function and drops all runtime listeners, also the
    // one the panel did not add. That is why other stays 0 below while the persistent listener
    // still counts the click.
    panel->RemoveClick(go.get());
    EXPECT_TRUE(f->disposed);
    EXPECT_EQ(button->onClick().GetRuntimeListenerCount(), 0);
    Click(200, 100);
    EXPECT_EQ(templ, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(LuaBehaviourTest, ClearClickKeepsListenersAndALaterAddClickAddsASecond) {
    auto go = Box("Btn", 200, 100);
    auto button = go->AddComponent<Button>();
    auto f = Fn();
    panel->AddClick(go.get(), f);
    // ClearClick forgets the registration and releases the function but leaves the listener on the
    // button. The same button can therefore be registered again without a duplicate error, and the
    // listener count goes from 1 to 2.
    panel->ClearClick();
    EXPECT_TRUE(f->disposed);
    EXPECT_EQ(button->onClick().GetRuntimeListenerCount(), 1);
    auto g = Fn();
    panel->AddClick(go.get(), g);
    EXPECT_EQ(button->onClick().GetRuntimeListenerCount(), 2);
    Click(200, 100);  // the released function's listener does nothing
    EXPECT_EQ(g->calls.size(), 1u);
    EXPECT_TRUE(f->calls.empty());
}

TEST_F(LuaBehaviourTest, FirstScrollEventAtOriginGoesToTheFirstFunction) {
    auto go = Box("List", 200, 100);
    auto scroll = go->AddComponent<ScrollRect>();
    auto repeated = Fn(), changed = Fn();
    // An event goes to the first function when its position equals the last one seen, and to the
    // second when it differs. Here (0, 0) equals the starting value and goes to repeated, (0, 0.5)
    // is new and goes to changed, and the second (0, 0.5) goes to repeated again, which gives 2
    // and 1.
    panel->AddScrollView(go.get(), repeated, changed);
    scroll->onValueChanged().Invoke({0, 0});
    scroll->onValueChanged().Invoke({0, 0.5f});
    scroll->onValueChanged().Invoke({0, 0.5f});
    ASSERT_EQ(repeated->calls.size(), 2u);
    ASSERT_EQ(changed->calls.size(), 1u);
    EXPECT_EQ(changed->calls[0][1], Value(Vector2(0, 0.5f)));
    EXPECT_EQ(panel->srb, Vector2(0, 0.5f));
}

TEST_F(LuaBehaviourTest, BackKeyNotifiesPerLiveInstanceOnAndroidOnly) {
    struct Case {
        RuntimePlatform platform;
        size_t calls;
    } cases[] = {{RuntimePlatform::Android, 2},
                 {RuntimePlatform::WindowsPlayer, 0},
                 {RuntimePlatform::LinuxPlayer, 0}};
    // With the fixture's panel this makes two live instances, so one key press is reported twice.
    auto second = GameObject::CreateUI("Other", engine)->AddComponent<LuaBehaviour>();
    for (const auto& c : cases) {
        engine.profile().platform = c.platform;
        // The recorder keeps everything across frames, so it is emptied before each key press.
        lua->calls.clear();
        input().InjectKeyPress(KeyCode::Escape);
        Frame();
        size_t exits = 0;
        for (const auto& call : lua->calls)
            if (call.func == "GlobalListener.OnApplicationExitGame" && call.args.at(0) == Value(1))
                ++exits;
        EXPECT_EQ(exits, c.calls);
    }
    engine.profile().platform = RuntimePlatform::Android;
    lua->calls.clear();
    input().InjectKeyPress(KeyCode::Home);
    Frame();
    // Every recorded call counts here, so the frame may make no other Lua call. Home is told apart
    // from the back key by its first argument, 2 instead of 1.
    ASSERT_EQ(lua->calls.size(), 2u);
    EXPECT_EQ(lua->calls[0].args.at(0), Value(2));
}

TEST_F(LuaBehaviourTest, UpdateFunctionGetsTheFrameTimeAndDestroyReleasesTheMaps) {
    auto f = Fn();
    panel->AddUpdateFunc(f);
    Frame(0.25f);
    ASSERT_FALSE(f->calls.empty());
    EXPECT_NEAR(f->calls.back()[0].AsNumber(), 0.25, 1e-6);
    auto go = Box("Btn", 200, 100);
    go->AddComponent<Button>();
    auto click = Fn();
    panel->AddClick(go.get(), click);
    // Destruction completes inside this call, so the releases can be checked without stepping
    // another frame.
    DestroyImmediate(panel->gameObject());
    EXPECT_TRUE(click->disposed);
    EXPECT_FALSE(f->disposed);  // the update function is not released
    EXPECT_GE(lua->gcs, 1);     // ClearMemory ran a Lua collection
}

// A Lua callback that fails is logged with the control's path and its event instead of reaching
// the frame's guard (which could only say "frame hook"), and the button's other listeners still
// run; a failing update function names its panel the same way.
TEST_F(LuaBehaviourTest, AFailingCallbackNamesTheControlAndTheEvent) {
    // Only Call is replaced; the function still reports itself as valid, so the failure comes from
    // the call and not from a released function.
    struct Failing : FakeFunction {
        ValueList Call(const ValueList&) override {
            throw std::runtime_error("[string \"Logic/Hall.lua\"]:3: attempt to index a nil value");
        }
    };
    std::vector<std::string> errors;
    // The handler refers to the local errors list, so it has to be unsubscribed before the test
    // returns.
    auto sub =
        Debug::console().Subscribe([&](const std::string& msg, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(msg);
        });
    // Parenting the box to the panel puts HallPanel into the logged path. The position is set in
    // screen pixels, so the click still goes to (200, 100).
    auto buy = Box("Buy", 200, 100, 100, 50, panel->gameObject());
    auto button = buy->AddComponent<Button>();
    panel->AddClick(buy.get(), std::make_shared<Failing>());
    int later = 0;
    // Added after the failing callback, so it runs only if the exception does not cut the event
    // short.
    button->onClick().AddListener([&] { ++later; });
    Click(200, 100);
    // Registered after the click, with a single frame following, so the update failure is logged
    // once and comes second.
    panel->AddUpdateFunc(std::make_shared<Failing>());
    Frame();
    Debug::console().Unsubscribe(sub);

    EXPECT_EQ(later, 1);
    const std::string where = canvas->name() + "/HallPanel/Buy";
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0],
              "LuaBehaviour: the Lua click callback of '" + where +
                  "' failed: [string \"Logic/Hall.lua\"]:3: attempt to index a nil value");
    EXPECT_EQ(errors[1], "LuaBehaviour: the Lua update callback of '" + canvas->name() +
                             "/HallPanel' failed: [string \"Logic/Hall.lua\"]:3: attempt to "
                             "index a nil value");
}
