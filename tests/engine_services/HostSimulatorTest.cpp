/*
 * Drives HostSimulator with JSON scenarios. One test loads a scenario, attaches the simulator to
 * an Engine, and checks that calls answer with a result or a HostError while their callbacks wait
 * and then reach a component on the named GameObject as the engine runs frames. The other gives
 * Load broken scenarios and expects false with a one-line message.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/host/HostSimulator.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

using namespace lumora::engine;

namespace {
// Keeps the received texts in arrival order, so the test can check what came and also after which
// frame it came.
class SimReceiver : public MonoBehaviour {
public:
    const char* TypeName() const override { return "SimReceiver"; }
    std::vector<std::string> got;
    void OnPaid(const std::string& t) { got.push_back(t); }
};
// Binds the text "OnPaid" to the member function, which lets a scenario name the method in JSON.
ClassRegistrar<SimReceiver> reg{"SimReceiver", [](auto& c) {
                                    c.Base("MonoBehaviour");
                                    c.Method("OnPaid", &SimReceiver::OnPaid);
                                }};
// Passed to Load to decide which callback methods a scenario may name; "Boom" is refused below
// because this returns false for it.
auto OnlyOnPaid = [](const std::string& m) { return m == "OnPaid"; };
}  // namespace

TEST(HostSimulator, CallbacksArriveAfterTheirFramesOrSecondsOnTheEnginesFrames) {
    Engine engine;
    engine.console().SetPrintEnabled(false);
    HostSimulator sim;
    std::string error;
    ASSERT_TRUE(sim.Load(R"({"calls": {
        "pay": {"callbacks": [{"receiver": "Shop", "method": "OnPaid", "text": "f3", "frames": 3},
                              {"receiver": "Shop", "method": "OnPaid", "text": "s1", "seconds": 1}]},
        "getVersion": {"result": 7},
        "crash": {"error": "java.lang.RuntimeException"}}})",
                         error, OnlyOnPaid))
        << error;
    sim.Attach(engine);
    auto shop = GameObject::Create("Shop", engine)->AddComponent<SimReceiver>();

    EXPECT_EQ(sim.Call("pay", {std::string("order")}, HostResultKind::None).kind,
              HostResultKind::None);
    EXPECT_EQ(sim.Call("getVersion", {}, HostResultKind::Int).intValue, 7);
    // The scenario holds the number 7 for this call, so asking for text throws instead of
    // converting it.
    EXPECT_THROW(sim.Call("getVersion", {}, HostResultKind::Text), HostError);
    EXPECT_THROW(sim.Call("crash", {}, HostResultKind::None), HostError);
    EXPECT_THROW(sim.Call("unknown", {}, HostResultKind::None), HostError);

    engine.RunFrames(2, 0.1f);
    EXPECT_TRUE(shop->got.empty());
    engine.RunFrames(1, 0.1f);
    EXPECT_EQ(shop->got, std::vector<std::string>{"f3"});
    // Nine frames of 0.1 s make about 0.9 s, still short of the one second "s1" waits for. Two
    // more bring it to about 1.1 s, so the rounding of 0.1f cannot decide the outcome.
    engine.RunFrames(6, 0.1f);
    EXPECT_EQ(shop->got.size(), 1u);
    engine.RunFrames(2, 0.1f);
    EXPECT_EQ(shop->got, (std::vector<std::string>{"f3", "s1"}));
    EXPECT_EQ(sim.pending(), 0u);
    sim.Detach();
}

TEST(HostSimulator, BadScenariosAreRefusedWithOneLine) {
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {"[1,2", "parse error"},
        {"[]", "must be a JSON object"},
        {R"({"calls": {"pay": {"callbacks": [{"receiver": "Shop", "method": "Boom"}]}}})",
         "'Boom' is no receiver method"},
        {R"({"calls": {"pay": {"callbacks": [{"receiver": "Shop", "method": "OnPaid", "frames": -1}]}}})",
         "\"frames\""},
        {R"({"calls": {"pay": {"events": [{"event": "Explode"}]}}})", "unknown SDK event"},
        {R"({"calls": {"pay": {"result": {"a": 1}}}})", "\"result\""},
        {R"({"start": [{"method": "OnPaid"}]})", "needs \"receiver\""},
        {R"({"calls": {"Ads.Show": {}}})", "unknown SDK 'Ads'"},
    };
    // A new simulator for each case keeps one refused scenario from affecting the next.
    for (const auto& c : cases) {
        HostSimulator sim;
        std::string error;
        EXPECT_FALSE(sim.Load(c.json, error, OnlyOnPaid)) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
