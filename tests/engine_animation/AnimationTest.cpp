/*
 * Exercises keyframe curves, clips, controllers and the animator, from single curve samples up to
 * a prefab loaded out of a bundle. The animator tests share a fixture that owns an engine, a
 * console recorder and one object carrying both an Animator and an event probe. A test puts a clip
 * into a controller state, hands the controller to the animator and moves time with engine.Step or
 * Advance. The result is read back from the transform, the probe's list or the recorded console
 * text. Time adds up within a test, so the size and order of the steps decide which exit points
 * and events are crossed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine_assets/ConsoleRecorder.h"

namespace lumora::engine {
namespace {

// Receives animation events and notes them.
class EventProbe : public MonoBehaviour {
public:
    const char* TypeName() const override { return "EventProbe"; }
    // Calls in order of arrival, each with its argument as text, so comparing one vector checks
    // the order, the method and the parameter together.
    std::vector<std::string> got;
    void Step(const std::string& s) { got.push_back("Step " + s); }
    void Count(int n) { got.push_back("Count " + std::to_string(n)); }
    void Ping() { got.push_back("Ping"); }
    // The exception has to stop at the animator: the test that uses this expects later events to
    // fire and "boom" to appear in the log.
    void Boom() { throw std::runtime_error("boom"); }
};
// Clip events name their method by string and the prefab JSON names the component by string, so
// both rely on this registration. A new probe method has to be added here as well before an event
// can reach it.
ClassRegistrar<EventProbe> probeReg{"EventProbe", [](auto& c) {
                                        c.Base("MonoBehaviour");
                                        c.Constructor();
                                        c.Method("Step", &EventProbe::Step);
                                        c.Method("Count", &EventProbe::Count);
                                        c.Method("Ping", &EventProbe::Ping);
                                        c.Method("Boom", &EventProbe::Boom);
                                    }};

// The zero tangents have no effect in Linear mode. With them in force, a line from 0 to 10 would
// give 1.5625 at a quarter of its length instead of 2.5.
AnimationCurve Line(float t0, float v0, float t1, float v1) {
    return AnimationCurve(
        {{t0, v0, 0, 0, TangentMode::Linear}, {t1, v1, 0, 0, TangentMode::Linear}});
}

TEST(AnimationCurve, SamplesAgainstATable) {
    AnimationCurve hermite({{0, 0, 0, 0}, {1, 1, 0, 0}});  // smoothstep
    // The third number of a key is the tangent coming in, the fourth the one going out. Tangents
    // are slopes per second, so they scale with the segment length of 2: at t=0.5 (u=0.25) the sum
    // is 0.140625*4 - 0.046875*4 = 0.375.
    AnimationCurve sloped({{0, 0, 0, 2}, {2, 0, 2, 0}});   // leaves rising, lands rising
    AnimationCurve constant({{0, 5, 0, 0, TangentMode::Constant}, {1, 7, 0, 0}});
    AnimationCurve linear = Line(1, 10, 3, 20);
    // The mode of a segment's left key decides its shape: 0 to 1 is linear, 1 to 2 holds the value
    // 1, and the key at 2 jumps to 3.
    AnimationCurve mixed(
        {{0, 0, 0, 0, TangentMode::Linear}, {1, 1, 0, 0, TangentMode::Constant}, {2, 3, 0, 0}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const AnimationCurve* c;
        float t;
        float want;
    };
    // Times outside the keys give the nearest end value, and NaN gives the first key's value. A
    // Constant key holds right up to the next key: 5 at 0.99, but 7 at exactly 1.
    const Case cases[] = {
        {&hermite, 0.5f, 0.5f}, {&hermite, 0.25f, 0.15625f},
        {&hermite, -1, 0},      {&hermite, 2, 1},
        {&sloped, 1, 0},        {&sloped, 0.5f, 0.375f},
        {&constant, 0.99f, 5},  {&constant, 1, 7},
        {&linear, 2, 15},       {&linear, 0, 10},
        {&linear, 9, 20},       {&mixed, 0.5f, 0.5f},
        {&mixed, 1.5f, 1},      {&mixed, 2, 3},
        {&hermite, nan, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.c->Evaluate(c.t), c.want, 1e-5) << "t=" << c.t;
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    // With a single key there is no segment to interpolate, so its value holds on both sides; a
    // curve without keys gives 0.
    AnimationCurve one({{2, 4}});
    EXPECT_EQ(one.Evaluate(0), 4);
    EXPECT_EQ(one.Evaluate(5), 4);
    // A key at an existing time replaces it; keys stay in time order.
    AnimationCurve built;
    // The keys go in out of order on purpose. Half-way, the replaced key gives (0 + 3) / 2 = 1.5;
    // had the first value at time 1 survived, it would be 0.5.
    built.AddKey({1, 1, 0, 0, TangentMode::Linear});
    built.AddKey({0, 0, 0, 0, TangentMode::Linear});
    built.AddKey({1, 3, 0, 0, TangentMode::Linear});
    ASSERT_EQ(built.length(), 2u);
    EXPECT_NEAR(built.Evaluate(0.5f), 1.5f, 1e-6);
}

TEST(AnimationCurve, TheSearchFromTheLastSegmentAgreesWithTheFullSearch) {
    std::vector<Keyframe> keys;
    // Twelve keys from 0 to 3.3. Values repeat every 4 keys and modes every 3, so neighbouring
    // segments differ and a sample taken from the wrong one is likely to show.
    for (int k = 0; k < 12; ++k)
        keys.push_back(
            {k * 0.3f, static_cast<float>(k % 4), 1, -1, static_cast<TangentMode>(k % 3)});
    AnimationCurve c(keys);
    // The same variable goes into each call below, so a search can begin at the segment the
    // previous sample left behind, including when that one is far off.
    uint32_t segment = 0;
    // Forward in small steps, a jump back, single steps over key times, a jump forward, past
    // both ends and NaN.
    const float times[] = {0,    0.05f, 0.31f, 0.6f, 0.61f, 0.1f, 0.9f, 1.2f,
                           1.2f, 3.2f,  3.4f,  -1,   2.0f,  0.3f, 99,   0.45f};
    // An exact comparison, not a near one: both searches must end in the same segment and do the
    // same arithmetic there.
    for (float t : times) EXPECT_EQ(c.Evaluate(t, segment), c.Evaluate(t)) << t;
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN(), segment), c.Evaluate(0));
}

// Members are destroyed in reverse order, so the handles to the components and the object go
// before the recorder and the engine. The recorder also exists before the object, so messages from
// creating it are caught.
struct AnimFixture : ::testing::Test {
    Engine engine;
    test::ConsoleRecorder log;
    std::shared_ptr<GameObject> go = GameObject::Create("Fish", engine);
    std::shared_ptr<Animator> anim = go->AddComponent<Animator>();
    std::shared_ptr<EventProbe> probe = go->AddComponent<EventProbe>();

    // A clip moving localPosition.x from 0 to `to` over `len` seconds.
    static std::shared_ptr<AnimationClip> Move(const char* name, float len, float to,
                                               WrapMode wrap = WrapMode::Once) {
        auto c = std::make_shared<AnimationClip>();
        c->setName(name);
        // The empty path means the object that carries the Animator; a child is reached by its
        // name, as "Fin" is further down.
        c->SetCurve("", "Transform", "localPosition.x", Line(0, 0, len, to));
        c->wrapMode = wrap;
        // Runs after the curve is in place, since the clip's length follows from its keys.
        c->FitLength();
        return c;
    }
    float X() const { return go->transform()->localPosition().x; }
    // Runs n separate frames. This is not the same as one long step, because transitions and
    // events are looked at frame by frame.
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
};

TEST_F(AnimFixture, LoopAndPingPongWrapTheClipTime) {
    struct Case {
        WrapMode wrap;
        float at;
        float want;
    };
    // The clip is one second long and climbs to 10, so the wanted value is ten times the wrapped
    // time. Loop turns 1.25 into 0.25. PingPong runs backwards in the second pass, turning 1.25
    // into 0.75, and at 2.5 it is half-way through its third pass, forwards again.
    const Case cases[] = {{WrapMode::Once, 1.5f, 10},
                          {WrapMode::ClampForever, 3, 10},
                          {WrapMode::Loop, 1.25f, 2.5f},
                          {WrapMode::PingPong, 1.25f, 7.5f},
                          {WrapMode::PingPong, 2.5f, 5}};
    for (const Case& c : cases) {
        auto ac = std::make_shared<AnimatorController>();
        ac->AddState({"Swim", Move("swim", 1, 10, c.wrap)});
        // Setting a fresh controller starts the state at time 0, so the cases don't add up even
        // though they share one animator.
        anim->setRuntimeAnimatorController(ac);
        anim->Advance(c.at);
        EXPECT_NEAR(X(), c.want, 1e-4) << static_cast<int>(c.wrap) << " at " << c.at;
    }
}

TEST_F(AnimFixture, ATriggerTransitionWaitsForTheExitTimeAndIsUsedUp) {
    auto ac = std::make_shared<AnimatorController>();
    // A trigger stays set until a transition uses it. Here it is raised at 0.6, after the exit
    // point at 0.5, and has to survive the frames up to the next pass.
    ac->AddParameter({"Bite", AnimatorParameterType::Trigger});
    int idle = ac->AddState({"Idle", Move("idle", 1, 1, WrapMode::Loop)});
    int bite = ac->AddState({"Bite", Move("bite", 0.5f, -4)});
    AnimatorTransition t;
    t.from = idle;
    t.to = bite;
    t.conditions = {{ConditionMode::If, "Bite", 0}};
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    ac->AddTransition(t);
    AnimatorTransition back;
    back.from = bite;
    back.to = idle;
    // With no conditions, the exit time alone lets this transition fire, so the bite returns to
    // idle by itself.
    back.hasExitTime = true;
    ac->AddTransition(back);
    anim->setRuntimeAnimatorController(ac);

    engine.Step(0.6f);  // past the exit point of the first pass, but no trigger yet
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->SetTrigger("Bite");
    engine.Step(0.2f);  // 0.8: this pass's exit point is behind
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_TRUE(anim->GetBool("Bite"));
    engine.Step(0.6f);  // 1.4: the second pass reaches 0.5 at 1.5
    EXPECT_EQ(anim->currentStateName(), "Idle");
    engine.Step(0.2f);  // 1.6
    EXPECT_EQ(anim->currentStateName(), "Bite");
    EXPECT_FALSE(anim->GetBool("Bite"));  // used up
    engine.Step(0.25f);
    // The bite starts at 0 in the frame that switches states; the 0.1 s by which that frame
    // overshot the exit point is not carried over. So 0.25 of 0.5 s gives -2, where 0.35 would
    // give -2.8.
    EXPECT_NEAR(X(), -2, 1e-4);
    engine.Step(0.3f);  // the bite ends: back to idle, and the trigger does not fire again
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // Two more seconds cross the idle exit point again, which would start another bite if the
    // trigger were still set.
    Steps(10, 0.2f);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimFixture, ConditionsOnBoolFloatAndIntAndACrossFade) {
    auto ac = std::make_shared<AnimatorController>();
    ac->AddParameter({"fast", AnimatorParameterType::Bool});
    ac->AddParameter({"speed", AnimatorParameterType::Float});
    // The last number is the default for an Int parameter; the 0 before it belongs to another
    // kind.
    ac->AddParameter({"level", AnimatorParameterType::Int, 0, 2});
    // This clip stays at 0, so during the fade X shows only B's weighted share.
    int a = ac->AddState({"A", Move("a", 1, 0, WrapMode::Loop)});
    int b = ac->AddState({"B", Move("b", 1, 10, WrapMode::ClampForever)});
    AnimatorTransition t;
    t.from = a;
    t.to = b;
    // The conditions are joined by "and": with fast set and speed at 2, level alone holds the
    // transition back.
    t.conditions = {{ConditionMode::If, "fast", 0},
                    {ConditionMode::Greater, "speed", 1.5f},
                    {ConditionMode::Equals, "level", 3}};
    t.duration = 0.5f;
    ac->AddTransition(t);
    anim->setRuntimeAnimatorController(ac);
    EXPECT_EQ(anim->GetInteger("level"), 2);  // the default

    anim->SetBool("fast", true);
    anim->SetFloat("speed", 2);
    engine.Step(0.1f);
    EXPECT_EQ(anim->currentStateName(), "A");  // level is still 2
    anim->SetInteger("level", 3);
    engine.Step(0.1f);
    // This frame only starts the fade; B's clock and the weight are still at 0. Had its 0.1 s
    // counted, the next check would see 3.5 * 0.7 = 2.45 instead of 1.25.
    EXPECT_TRUE(anim->IsInTransition());
    engine.Step(0.25f);  // half-way: B's clip at 0.25 (2.5) weighted 0.5, A at 0
    EXPECT_NEAR(X(), 1.25f, 1e-4);
    engine.Step(0.25f);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->currentStateName(), "B");
    // B's clock runs from the start of the fade, not from its end: after 0.5 s it is at 5, now
    // with full weight.
    EXPECT_NEAR(X(), 5, 1e-4);
}

TEST_F(AnimFixture, AnEventFiresOncePerPassEvenWhenAFrameJumpsOverIt) {
    auto clip = Move("swim", 1, 1, WrapMode::Loop);
    // Added out of time order (0.5, 0, 0.9), yet they must fire in time order. The receiving
    // method's signature picks the parameter: Step takes the string, Count the int, Ping nothing.
    clip->AddEvent({0.5f, "Step", "half"});
    clip->AddEvent({0, "Ping"});
    AnimationEvent count;
    count.time = 0.9f;
    count.functionName = "Count";
    count.intParameter = 7;
    clip->AddEvent(count);
    auto ac = std::make_shared<AnimatorController>();
    ac->AddState({"Swim", clip});
    anim->setRuntimeAnimatorController(ac);

    // The very first step includes its starting point, otherwise an event at time 0 would be
    // missed in the first pass.
    engine.Step(0.1f);  // the start: Ping at 0
    EXPECT_EQ(probe->got, (std::vector<std::string>{"Ping"}));
    probe->got.clear();
    engine.Step(0.7f);  // 0.8: jumps over 0.5
    EXPECT_EQ(probe->got, (std::vector<std::string>{"Step half"}));
    probe->got.clear();
    engine.Step(0.01f);  // 0.81: nothing new
    EXPECT_TRUE(probe->got.empty());
    engine.Step(0.79f);  // 1.6: Count of this pass, then Ping and Step of the next
    EXPECT_EQ(probe->got, (std::vector<std::string>{"Count 7", "Ping", "Step half"}));
    probe->got.clear();
    engine.Step(2.0f);  // 3.6: two whole passes in one frame
    int steps = 0;
    for (auto& s : probe->got) steps += s == "Step half";
    EXPECT_EQ(steps, 2);
    // From 1.6 to 3.6 the frame crosses Count at 1.9, Ping at 2, Step at 2.5, Count at 2.9, Ping
    // at 3 and Step at 3.5.
    EXPECT_EQ(probe->got.size(), 6u);
}

TEST_F(AnimFixture, AOnceClipFiresItsLastEventOnceAndAFailingReceiverIsLogged) {
    auto clip = Move("bite", 1, 1);
    // This event sits exactly on the clip's end. It must not be lost there, nor fire again in the
    // two seconds the test keeps stepping after the end.
    clip->AddEvent({1, "Ping"});
    clip->AddEvent({0.5f, "Boom"});
    auto ac = std::make_shared<AnimatorController>();
    ac->AddState({"Bite", clip});
    anim->setRuntimeAnimatorController(ac);
    Steps(30, 0.1f);
    // Ping comes after Boom in time, so its arrival also shows that an exception in one receiver
    // does not stop the animation.
    EXPECT_EQ(probe->got, (std::vector<std::string>{"Ping"}));
    std::string text = log.Take();
    EXPECT_NE(text.find("event 'Boom' on EventProbe failed: boom"), std::string::npos) << text;
}

TEST_F(AnimFixture, MissingPathFieldAndMethodAreToldOnceAndTheRestAnimates) {
    auto clip = Move("swim", 1, 10);
    // Four bindings that cannot be resolved, each for its own reason: no such child, no such
    // property, no such vector component, no such component on the object. The valid curve from
    // Move must still run.
    clip->SetCurve("Tail", "Transform", "localPosition.y", Line(0, 0, 1, 1));
    clip->SetCurve("", "Transform", "wobble", Line(0, 0, 1, 1));
    clip->SetCurve("", "Transform", "localPosition.q", Line(0, 0, 1, 1));
    clip->SetCurve("", "Image", "color.a", Line(0, 0, 1, 1));
    clip->AddEvent({0.2f, "NoSuchMethod"});
    auto ac = std::make_shared<AnimatorController>();
    ac->AddState({"Swim", clip});
    anim->setRuntimeAnimatorController(ac);
    engine.Step(0.5f);
    EXPECT_NEAR(X(), 5, 1e-4);
    std::string text = log.Take();
    for (const char* want : {"Tail:Transform.localPosition.y: no object at this path",
                             "Transform has no property 'wobble'", "localPosition.q",
                             "the object has no Image", "'NoSuchMethod' names no method"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    anim->Play("Swim");
    engine.Step(0.5f);
    // Take above emptied the recorder, so finding the name here would mean a second report.
    EXPECT_EQ(log.Take().find("NoSuchMethod"), std::string::npos);  // told once
    anim->Play("Nowhere");
    anim->SetFloat("nothing", 1);
    text = log.Take();
    EXPECT_NE(text.find("Play: no state 'Nowhere'"), std::string::npos) << text;
    EXPECT_NE(text.find("SetFloat: no parameter 'nothing'"), std::string::npos) << text;
}

TEST_F(AnimFixture, ChildPathsColoursAndRegisteredFloatFields) {
    auto fin = GameObject::CreateUI("Fin", engine);
    fin->transform()->SetParent(go->transform(), false);
    // Only color.a is animated. The red channel checked below must keep its value, so writing one
    // component may not reset the others.
    auto img = fin->AddComponent<Image>();
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("Fin", "Image", "color.a", Line(0, 1, 1, 0));
    clip->SetCurve("Fin", "RectTransform", "sizeDelta.x", Line(0, 100, 1, 200));
    clip->SetCurve("", "Animator", "speed", Line(0, 1, 1, 1));  // a float field of the registry
    clip->SetCurve("", "Transform", "localEulerAngles.z", Line(0, 0, 1, 90));
    clip->FitLength();
    auto ac = std::make_shared<AnimatorController>();
    ac->AddState({"Wave", clip});
    anim->setRuntimeAnimatorController(ac);
    // Advance takes clip time directly and is not scaled by speed: the alpha below is 0.5, where a
    // halved step would give 0.75. The clip then writes its own 1 into this field.
    anim->speed = 0.5f;
    anim->Advance(0.5f);
    EXPECT_NEAR(img->color().a, 0.5f, 1e-5);
    EXPECT_NEAR(img->color().r, 1, 1e-5);
    EXPECT_NEAR(fin->GetComponent<RectTransform>()->sizeDelta().x, 150, 1e-3);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(anim->speed, 1);
    // An empty log means that all four bindings, on the child and on the object itself, were
    // resolved.
    EXPECT_EQ(log.Take(), "");
}

TEST_F(AnimFixture, ARotationTurnedFromOutsideBetweenFramesIsKept) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("", "Transform", "localEulerAngles.z", Line(0, 0, 1, 90));
    clip->FitLength();
    auto ac = std::make_shared<AnimatorController>();
    ac->AddState({"Turn", clip});
    anim->setRuntimeAnimatorController(ac);
    anim->Advance(0.5f);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 45, 1e-3);
    // This also sets z back to 0. The next frame must write z = 0.75 * 90 = 67.5 and leave x at
    // 30; an animator writing back remembered angles would return x to 0.
    go->transform()->setLocalEulerAngles({30, 0, 0});  // someone else tilts it
    anim->Advance(0.25f);
    Vector3 e = go->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.z, 67.5f, 1e-3);
}

TEST_F(AnimFixture, ClipsAndControllersLoadFromABundleThroughATemplate) {
    AssetBundleWriter w("fishanim");
    w.AddFile("swim", "AnimationClip", "anim/swim.anim.json", std::string_view(R"({
        "wrapMode": "Loop",
        "curves": [{"property": "localPosition.x", "mode": "linear", "keys": [[0, 0], [2, 4]]},
                   {"path": "", "type": "Transform", "property": "localScale.y",
                    "keys": [{"time": 0, "value": 1, "mode": "constant"}, {"time": 2, "value": 3}]}],
        "events": [{"time": 1, "function": "Step", "string": "mid"}]})"));
    // "fish" and "Fish" differ only in case, and bundle names ignore case, so the type is what
    // tells the controller from the prefab. The default state is deliberately not the first one
    // listed.
    w.AddFile("fish", "AnimatorController", "anim/fish.controller.json", std::string_view(R"({
        "parameters": [{"name": "go", "type": "Trigger"}],
        "defaultState": "Swim",
        "states": [{"name": "Rest"}, {"name": "Swim", "clip": "swim", "speed": 2}],
        "transitions": [{"from": "Any", "to": "Rest",
                         "conditions": [{"parameter": "go", "mode": "If"}]}]})"));
    w.AddFile("Fish", "GameObject", "prefabs/Fish.prefab.json", std::string_view(R"({
        "name": "Fish", "components": [
          {"type": "EventProbe"},
          {"type": "Animator", "fields": {"runtimeAnimatorController":
                                           {"asset": "fish", "type": "AnimatorController"}}}]})"));
    std::string error;
    auto bundle = AssetBundle::LoadFromMemory(w.Build(error), &engine);
    ASSERT_TRUE(bundle) << error << log.Take();
    auto clip = bundle->LoadAsset<AnimationClip>("swim");
    ASSERT_TRUE(clip);
    // The JSON gives no length; 2 comes from the last key.
    EXPECT_FLOAT_EQ(clip->length(), 2);
    EXPECT_TRUE(clip->isLooping());
    auto tpl = bundle->LoadAsset<GameObject>("Fish");
    ASSERT_TRUE(tpl) << log.Take();
    auto fish = Instantiate(*tpl);
    auto a = fish->GetComponent<Animator>();
    auto p = fish->GetComponent<EventProbe>();
    engine.Step(0.25f);  // state speed 2: half a second into the clip
    // The curve rises 4 in 2 s, so half a second into the clip gives 1. The scale is still 1
    // because its first key is constant.
    EXPECT_NEAR(fish->transform()->localPosition().x, 1, 1e-4);
    EXPECT_EQ(fish->transform()->localScale().y, 1);
    // Clip time goes from 0.5 to 1.5 and crosses the event at 1.
    engine.Step(0.5f);
    EXPECT_EQ(p->got, (std::vector<std::string>{"Step mid"}));
    a->SetTrigger("go");
    // A transition from Any without an exit time needs only its condition, so it fires in the next
    // frame, in the middle of the clip.
    engine.Step(0.1f);
    EXPECT_EQ(a->currentStateName(), "Rest");
    bundle->Unload(false);
}

TEST(AnimationJson, BadClipsAndControllersSayWhy) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text has one fault, and the second column is a fragment the message must contain.
    // Rewording a message is fine as long as that fragment stays.
    const Case clips[] = {
        {"[]", "JSON object"},
        {R"({"curves": [{"keys": [[0, 1]]}]})", "needs a property"},
        {R"({"curves": [{"property": "x", "keys": []}]})", "has no keys"},
        {R"({"curves": [{"property": "x", "keys": [[0]]}]})", "a key list"},
        {R"({"curves": [{"property": "x", "keys": [{"time": 0, "value": "a"}]}]})", "finite"},
        {R"({"curves": [{"property": "x", "mode": "cubic", "keys": [[0, 1]]}]})", "mode"},
        {R"({"wrapMode": "Forever"})", "wrapMode"},
        {R"({"length": -1})", "length"},
        {R"({"events": [{"time": 1}]})", "function name"},
        {R"({"events": [{"time": 1, "function": "F", "object": "nothing"}]})", "not an asset"},
    };
    for (const Case& c : clips) {
        std::string error;
        EXPECT_FALSE(AnimationClip::FromJson(c.json, "c", error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
    // Controllers resolve clip names through this callback; a null result is what makes 'nope' a
    // missing clip.
    auto lookup = [](const std::string& n) {
        return n == "swim" ? std::make_shared<AnimationClip>() : nullptr;
    };
    // Each case avoids tripping another check first: the transition to 'B' has an exit time, so
    // the unknown state is what gets reported. The last one has neither condition nor exit time,
    // so nothing would hold it back.
    const Case controllers[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A", "clip": "nope"}]})", "missing clip 'nope'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "two states"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
        {R"({"states": [{"name": "A"}], "parameters": [{"name": "p", "type": "Text"}]})", "type"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B",
            "hasExitTime": true}]})",
         "unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"parameter": "q"}]}]})",
         "unknown parameter 'q'"},
        {R"({"states": [{"name": "A"}], "parameters": [{"name": "f", "type": "Float"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "f"}]}]})",
         "does not fit"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "needs an exit time"},
    };
    for (const Case& c : controllers) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(c.json, "c", error, lookup)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
}  // namespace lumora::engine
