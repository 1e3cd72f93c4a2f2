/*
 * Runs Lua chunks through a LuaManager and checks how ReflectionHelper reaches methods, fields,
 * components and events by name, and how it converts the values passed in. Gadget is registered
 * under its class name and records the calls that arrive, so a test can see the value after
 * conversion. A failed bridge call does not stop the chunk: it is logged as an error and yields
 * nil. Tests therefore look at both the effect and the collected error text, which Errors()
 * empties each time it is read.
 */
#include <gtest/gtest.h>

#include "core/Facade.h"
#include "core/ManagerName.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/log/Console.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "luahost/LuaManager.h"
#include "support/ShellFixture.h"

using namespace lumora;
using namespace lumora::engine;

namespace {

// A class with no binding of its own that scripts reach through the bridge.
class Gadget : public MonoBehaviour {
public:
    const char* TypeName() const override { return "Gadget"; }
    // One line of text for each recorded call, in order of arrival. It is also exposed to scripts
    // as a property, to show that the field functions do not find it.
    std::vector<std::string> calls;
    int level = 1;
    float power = 0.5f;
    std::string label = "none";
    // Eight bits wide, so that values above 255 or below 0 test the overflow check.
    uint8_t small = 0;
    // Records the converted number only; the level field is left alone, so tests of methods and
    // tests of fields do not disturb each other.
    void SetLevel(int n) { calls.push_back("SetLevel " + std::to_string(n)); }
    void Hello() { calls.push_back("Hello"); }
    void Attach(GameObject* go) { calls.push_back(go ? "Attach object" : "Attach nil"); }
    void Named(const std::string& s, bool on) {
        calls.push_back("Named " + s + " " + (on ? "on" : "off"));
    }
    // to_string promotes the byte to int, so 254 is recorded as digits and not as a character.
    void Small(uint8_t b) { calls.push_back("Small " + std::to_string(b)); }
    void Wrap(WrapMode m) { calls.push_back("Wrap " + std::to_string(static_cast<int>(m))); }
    // Throws before recording anything, so the row that calls it expects an empty calls list and
    // the exception's text in the log.
    void Boom() { throw std::runtime_error("the gadget broke"); }
    int Sum(int a, int b) { return a + b; }
    static int Twice(int n) { return 2 * n; }
};
// An object at namespace scope, so its constructor runs before the tests do. Scripts can use only
// what is listed here, under exactly these names.
ClassRegistrar<Gadget> gadgetReg{"Gadget", [](auto& c) {
                                     c.Base("MonoBehaviour");
                                     // Lets CreateInstance build a Gadget; a class without a
                                     // parameterless constructor is refused there.
                                     c.Constructor();
                                     c.Method("SetLevel", &Gadget::SetLevel);
                                     c.Method("Hello", &Gadget::Hello);
                                     c.Method("Attach", &Gadget::Attach);
                                     c.Method("Named", &Gadget::Named);
                                     c.Method("Small", &Gadget::Small);
                                     c.Method("Wrap", &Gadget::Wrap);
                                     c.Method("Boom", &Gadget::Boom);
                                     c.Method("Sum", &Gadget::Sum);
                                     // Two methods share the name and the parameter count, so a
                                     // call with one argument matches both and is reported as
                                     // ambiguous.
                                     c.Method("Over", [](Gadget&, int) {});
                                     c.Method("Over", [](Gadget&, const std::string&) {});
                                     c.StaticMethod("Twice", &Gadget::Twice);
                                     c.Field("level", &Gadget::level);
                                     c.Field("power", &Gadget::power);
                                     c.Field("label", &Gadget::label);
                                     c.Field("small", &Gadget::small);
                                     c.Property("calls", [](Gadget& g) { return g.calls; });
                                 }};

struct ReflectionBridge : ::testing::Test {
    // Members are built in the order they are declared: the engine comes from the shell, the
    // objects need the engine, and the gadget needs its object. Destruction runs the other way, so
    // the shell goes last.
    lumora::testing::FreshShell shell;
    Engine& engine = shell.engine();
    std::shared_ptr<GameObject> host = GameObject::Create("GameManager", engine);
    std::shared_ptr<GameObject> go = GameObject::Create("Rod", engine);
    std::shared_ptr<Gadget> gadget = go->AddComponent<Gadget>();
    std::shared_ptr<LuaManager> luaMgr;
    std::string errors;
    Console::SubscriptionId sub = 0;

    void SetUp() override {
        luaMgr = host->AddComponent<LuaManager>();
        shell.managers().Add(ManagerName::Lua, luaMgr);
        engine.console().SetPrintEnabled(false);
        // Subscribed before the first chunk, so failures in the setup script are collected too.
        // Switching printing off does not keep messages from the subscriber.
        sub = engine.console().Subscribe(
            [this](const std::string& t, const std::string&, LogType type) {
                if (type == LogType::Error) errors += t + "\n";
            });
        // R and rod are globals, so the later chunks can use them without defining them again.
        luaMgr->DoString(R"(R = ReflectionHelper; rod = GameObject.Find("Rod"))");
    }
    // The handler writes to a member of this fixture, which is destroyed before the shell; without
    // this a late message could reach a dead string.
    void TearDown() override { engine.console().Unsubscribe(sub); }
    // Gives the first result of the chunk, or nil when it returns nothing.
    Value Lua(const std::string& chunk) {
        auto r = luaMgr->DoString(chunk, "bridge");
        return r.empty() ? Value() : r[0];
    }
    // Hands over the collected text and leaves it empty, so each check sees only the errors logged
    // since the previous one.
    std::string Errors() { return std::exchange(errors, {}); }
};

TEST_F(ReflectionBridge, IntegerArgumentsRoundHalvesToEven) {
    // 2.5 and 3.5 lie halfway between whole numbers and go to the even neighbour, 2 and 4.
    // Rounding half up would turn 2.5 into 3, and cutting off the fraction would turn 3.5 into 3,
    // so the pair rules out both. Text holding a whole number is parsed, and true becomes 1.
    Lua(R"(
        local g = rod:GetComponent("Gadget")
        R.UseMethod(g, "SetLevel", {2.5})
        R.UseMethod(g, "SetLevel", {3.5})
        R.UseMethod(g, "SetLevel", {-2.5})
        R.UseMethod(g, "SetLevel", {"41"})
        R.UseMethod(g, "SetLevel", {true})
    )");
    EXPECT_EQ(gadget->calls, (std::vector<std::string>{"SetLevel 2", "SetLevel 4", "SetLevel -2",
                                                       "SetLevel 41", "SetLevel 1"}));
    EXPECT_EQ(Errors(), "");
}

TEST_F(ReflectionBridge, UseMethodTableOfCases) {
    struct Case {
        const char* call;
        const char* effect;  // what reached the gadget, "" for nothing
        const char* error;   // a part of the logged failure, "" for none
    };
    // A method without parameters accepts a list of any content, but one with parameters needs the
    // exact count. The number 2.5 would be rounded, while the text "2.5" is refused. For the byte,
    // 255.5 goes to the even 256 and overflows, while 254.5 goes to 254 and fits.
    const Case cases[] = {
        {R"(R.UseMethod(g, "Hello"))", "Hello", ""},
        {R"(R.UseMethod(g, "Hello", nil))", "Hello", ""},
        {R"(R.UseMethod(g, "Hello", {1, 2, 3}))", "Hello", ""},    // value not looked at
        {R"(R.UseMethod(g, "Attach", {rod}))", "Attach nil", ""},  // a class-typed argument
        {R"(R.UseMethod(g, "Named", {12, 1}))", "Named 12 on", ""},
        {R"(R.UseMethod(g, "Named", {"x", "False"}))", "Named x off", ""},
        {R"(R.UseMethod(g, "SetLevel", {1, 2}))", "", "TargetParameterCount"},
        {R"(R.UseMethod(g, "Sum", {1}))", "", "TargetParameterCount"},
        {R"(R.UseMethod(g, "SetLevel"))", "", "none were given"},
        {R"(R.UseMethod(g, "SetLevel", {"2.5"}))", "", "Format"},
        {R"(R.UseMethod(g, "SetLevel", {"many"}))", "", "not a whole number"},
        {R"(R.UseMethod(g, "SetLevel", {3e10}))", "", "Overflow"},
        {R"(R.UseMethod(g, "Small", {255.5}))", "", "Overflow"},  // rounds to 256
        {R"(R.UseMethod(g, "Small", {254.5}))", "Small 254", ""},
        {R"(R.UseMethod(g, "Small", {-1}))", "", "Overflow"},
        {R"(R.UseMethod(g, "Wrap", {1}))", "", "InvalidCast"},  // a number is no enumeration
        {R"(R.UseMethod(g, "Over", {1}))", "", "AmbiguousMatch"},
        {R"(R.UseMethod(g, "Missing", {}))", "", "MissingMethod"},
        {R"(R.UseMethod(g, "hello"))", "", "MissingMethod"},  // names match exactly
        {R"(R.UseMethod(g, "Boom"))", "", "the gadget broke"},
        {R"(R.UseMethod(nil, "Hello"))", "", "NullReference"},
        {R"(R.UseMethod(g, 42))", "", "methodName must be text"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that calls[0] can only come from the call under test.
        gadget->calls.clear();
        Lua(std::string("local g = rod:GetComponent('Gadget')\n") + c.call);
        std::string got = gadget->calls.empty() ? "" : gadget->calls[0];
        std::string err = Errors();
        // A row without an effect must leave the list empty, which also shows that a failed
        // conversion stops the call before the method is entered.
        if (*c.effect) {
            EXPECT_EQ(got, c.effect) << c.call;
        } else {
            EXPECT_TRUE(gadget->calls.empty()) << c.call << " -> " << got;
        }
        // A failing row must name the cause and the bridge function and carry the Lua trace. A row
        // with an effect and no expected error must log nothing at all.
        if (*c.error) {
            EXPECT_NE(err.find(c.error), std::string::npos) << c.call << " -> " << err;
            EXPECT_NE(err.find("ReflectionHelper.UseMethod"), std::string::npos) << err;
            EXPECT_NE(err.find("stack traceback"), std::string::npos) << err;  // the call trace
        } else if (*c.effect) {
            EXPECT_EQ(err, "") << c.call;
        }
    }
}

TEST_F(ReflectionBridge, ResultsStaticMethodsAndTheStandardClasses) {
    // The text "3" is converted to the int parameter before the sum, giving 5.
    EXPECT_EQ(Lua(R"(return R.UseMethod(rod:GetComponent("Gadget"), "Sum", {2, "3"}))").AsNumber(),
              5);
    EXPECT_EQ(Lua(R"(return R.UseStaticMethod("Gadget", "Twice", {21}))").AsNumber(), 42);
    // The standard classes round halves to even as well: 2.5 gives 2 here, and ToInt32 turns 3.5
    // into 4 below.
    EXPECT_EQ(Lua(R"(return R.UseStaticMethod("System.Math", "Round", {2.5}))").AsNumber(), 2);
    EXPECT_EQ(Lua(R"(return R.UseStaticMethod("System.Math", "Max", {"7", 3}))").AsNumber(), 7);
    EXPECT_EQ(Lua(R"(return R.UseStaticMethod("System.String", "Concat", {1.5, true}))"),
              Value("1.5true"));
    EXPECT_EQ(Lua(R"(return R.UseStaticMethod("System.Convert", "ToInt32", {3.5}))").AsNumber(), 4);
    EXPECT_EQ(Errors(), "");
    // Hello exists but needs an instance, so the static call fails with a different message than
    // an unknown class does.
    EXPECT_TRUE(Lua(R"(return R.UseStaticMethod("Gadget", "Hello"))").isNil());
    EXPECT_NE(Errors().find("is not static"), std::string::npos);
    EXPECT_TRUE(Lua(R"(return R.UseStaticMethod("System.Nothing", "X"))").isNil());
    EXPECT_NE(Errors().find("TypeLoad: no class named 'System.Nothing'"), std::string::npos);
}

TEST_F(ReflectionBridge, FieldsConvertOnTheWayInAndPropertiesAreNoFields) {
    // 6.5 is stored as 6, the text "0.25" as a number and 12 as the text "12". 300 does not fit
    // into eight bits, so small keeps its 0. The chunk goes on after that failure, which is why
    // levelSeen is still set.
    Lua(R"(
        local g = rod:GetComponent("Gadget")
        R.SetField(g, "level", 6.5)
        R.SetField(g, "power", "0.25")
        R.SetField(g, "label", 12)
        R.SetField(g, "small", 300)
        levelSeen = R.GetField(g, "level")
    )");
    EXPECT_EQ(gadget->level, 6);
    EXPECT_FLOAT_EQ(gadget->power, 0.25f);
    EXPECT_EQ(gadget->label, "12");
    EXPECT_EQ(gadget->small, 0);
    EXPECT_NE(Errors().find("SetField: Overflow"), std::string::npos);
    EXPECT_EQ(Lua("return levelSeen").AsNumber(), 6);
    // calls is registered as a property, so GetField reports it as missing although the class has
    // a member of that name.
    EXPECT_TRUE(Lua(R"(return R.GetField(rod:GetComponent("Gadget"), "calls"))").isNil());
    EXPECT_NE(Errors().find("MissingField: Gadget has no field 'calls'"), std::string::npos);
    // nil has no int form; the assignment is refused and level keeps the 6 from before.
    Lua(R"(R.SetField(rod:GetComponent("Gadget"), "level", nil))");
    EXPECT_NE(Errors().find("nil cannot become"), std::string::npos);
    EXPECT_EQ(gadget->level, 6);
}

TEST_F(ReflectionBridge, AddComponentAndCreateInstanceByClassName) {
    Lua(R"(added = R.AddComponent(rod, "Slider"))");
    EXPECT_TRUE(go->GetComponent<Slider>());
    // The bridge returns the component it added, the same object that GetComponent finds.
    EXPECT_EQ(Lua("return added == rod:GetComponent('Slider')"), Value(true));
    EXPECT_EQ(Errors(), "");
    EXPECT_TRUE(Lua(R"(return R.AddComponent(rod, "NoSuchComponent"))").isNil());
    EXPECT_NE(Errors().find("AddComponent: TypeLoad: no class named 'NoSuchComponent'"),
              std::string::npos);
    // System.Math is a known class, as the static calls above show, so this fails for not being a
    // component and not for an unknown name.
    EXPECT_TRUE(Lua(R"(return R.AddComponent(rod, "System.Math"))").isNil());
    EXPECT_NE(Errors().find("not a component class"), std::string::npos);
    EXPECT_EQ(Lua(R"(return R.CreateInstance("Gadget") ~= nil)"), Value(true));
    EXPECT_TRUE(Lua(R"(return R.CreateInstance("Texture2D"))").isNil());
    EXPECT_NE(Errors().find("no parameterless constructor"), std::string::npos);
}

TEST_F(ReflectionBridge, EventListenersByKindAndTheKindCheck) {
    // The components must be on the object before listeners are added, because the bridge looks
    // them up by class name. No Image is added, which makes the lookup for it fail.
    auto slider = go->AddComponent<Slider>();
    auto toggle = go->AddComponent<Toggle>();
    auto button = go->AddComponent<Button>();
    // The event is found by its plain name or with the get_ prefix. The last argument names the
    // kind of value the listener expects: the first three calls match their events, and the other
    // four each fail in their own way.
    Lua(R"(
        seen = {}
        local function note(o, v) seen[#seen + 1] = o.name .. " " .. tostring(v) end
        R.AddUIEventListener(rod, "Slider", "get_onValueChanged", note, "float")
        R.AddUIEventListener(rod, "Toggle", "onValueChanged", note, "bool")
        R.AddUIEventListener(rod, "Button", "get_onClick", note, "none")
        R.AddUIEventListener(rod, "Slider", "get_onValueChanged", note, "click")  -- kind check
        R.AddUIEventListener(rod, "Toggle", "get_onValueChanged", note, "string")
        R.AddUIEventListener(rod, "Image", "get_onClick", note, "")
        R.AddUIEventListener(rod, "Button", "get_onTap", note, "")
    )");
    std::string err = Errors();
    EXPECT_NE(err.find("Slider.onValueChanged passes (number), not the () that 'click'"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("passes (bool), not the (text) that 'string'"), std::string::npos) << err;
    EXPECT_NE(err.find("MissingComponent: 'Rod' has no Image"), std::string::npos) << err;
    EXPECT_NE(err.find("no event accessor 'get_onTap'"), std::string::npos) << err;
    // The failed registrations attached nothing, so these three actions give exactly three
    // entries, in this order.
    slider->setValue(0.5f);
    // Flips whatever state the toggle is in, so the value changes and the event fires for either
    // starting state; the expected text below reads the state back.
    toggle->setIsOn(!toggle->isOn());
    // The event carries no value, so the listener's second argument is nil.
    button->onClick().Invoke();
    EXPECT_EQ(
        Lua("return table.concat(seen, '|')"),
        Value(std::string("Rod 0.5|Rod ") + (toggle->isOn() ? "true" : "false") + "|Rod nil"));
}

// Static members reached by name run for the engine of the calling script.
TEST_F(ReflectionBridge, StaticMembersRunForTheScriptsEngine) {
    Lua(R"(R.UseStaticMethod("PlayerPrefs", "SetInt", {"bridged", 5}))");
    // Reads the value from this engine's own preferences, which shows that the static call made by
    // name wrote to the same store.
    EXPECT_EQ(engine.prefs().GetInt("bridged"), 5);
    EXPECT_TRUE(Lua(R"(return R.UseStaticMethod("PlayerPrefs", "HasKey", {"bridged"}))").AsBool());
    EXPECT_EQ(Errors(), "");
}

}  // namespace
