/*
 * Tests how a named message finds its receivers, and how managers are looked up per engine. A
 * message goes to the command registered under its name, otherwise to the views registered for it,
 * in registration order, and is dropped when there are neither. The commands and views append to
 * one shared trace, which the fixture clears before each test, so that both the choice of receiver
 * and the order of calls can be compared. The closing test sets two shells side by side and checks
 * that an engine reaches only its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Controller.h"
#include "core/ControllerCommand.h"
#include "core/Facade.h"
#include "core/IView.h"
#include "core/Message.h"
#include "engine/core/Engine.h"
#include "support/ShellFixture.h"

using namespace lumora;

namespace {

// Global because a command is built anew for each message, which leaves the test no instance to
// ask what happened.
std::vector<std::string> g_trace;

struct RecordingCommand : ControllerCommand {
    void Execute(IMessage& m) override {
        g_trace.push_back("command:" + m.Name() + ":" + m.Body().ToString());
    }
};

struct RecordingView : IView {
    explicit RecordingView(std::string n) : name(std::move(n)) {}
    void OnMessage(IMessage& m) override { g_trace.push_back(name + ":" + m.Name()); }
    std::string name;
};

struct TestFacade : Facade {
    explicit TestFacade(IController& c) : Facade(c) {}
};

class DispatchTest : public lumora::testing::ShellTest {
protected:
    void SetUp() override { g_trace.clear(); }
    // The base class has already made the shell when these references are bound, so they stay good
    // for the whole test.
    Controller& controller = shell.controller();
    ManagerRegistry& managers = shell.managers();
};

}  // namespace

TEST(Message, TextForm) {
    // A body that was not given prints as null, the same as one set to an empty Value further
    // down.
    EXPECT_EQ(Message("A").ToString(), "Notification Name: A\nBody:null\nType:null");
    EXPECT_EQ(Message("A", engine::Value("hi"), std::string("t")).ToString(),
              "Notification Name: A\nBody:hi\nType:t");
    Message m("B", engine::Value(int64_t{5}));
    EXPECT_EQ(m.ToString(), "Notification Name: B\nBody:5\nType:null");
    m.SetType("x");
    m.SetBody(engine::Value());
    EXPECT_EQ(m.ToString(), "Notification Name: B\nBody:null\nType:x");
}

TEST_F(DispatchTest, ACommandWinsOverViewsAndIsMadeAfreshEachTime) {
    auto v = std::make_shared<RecordingView>("v");
    // The view stays registered for the same name throughout, so its silence while the command
    // exists shows that the command shuts it out.
    controller.RegisterViewCommand(v, {"M"});
    TestFacade f(controller);
    f.RegisterCommand("M", CommandClass<RecordingCommand>());
    f.SendMessageCommand("M", engine::Value("b"));
    f.SendMessageCommand("M");
    // The second message has no body; the command prints the Value itself, which gives nil, where
    // Message::ToString writes null.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"command:M:b", "command:M:nil"}));
    EXPECT_TRUE(f.HasCommand("M"));
    f.RemoveCommand("M");
    EXPECT_FALSE(f.HasCommand("M"));
    f.SendMessageCommand("M");
    EXPECT_EQ(g_trace.back(), "v:M");
}

TEST_F(DispatchTest, ViewsHearTheirNamesInRegistrationOrder) {
    auto* c = &controller;
    auto a = std::make_shared<RecordingView>("a"), b = std::make_shared<RecordingView>("b");
    // The view b is registered before a, so the expected trace cannot be met by sorting on names.
    c->RegisterViewCommand(b, {"X", "Y"});
    c->RegisterViewCommand(a, {"X"});
    c->RegisterViewCommand(b, {"X"});  // no duplicate
    EXPECT_EQ(c->ViewNames(b.get()), (std::vector<std::string>{"X", "Y"}));
    Message x("X"), y("Y"), z("Z");
    c->ExecuteCommand(x);
    c->ExecuteCommand(y);
    c->ExecuteCommand(z);  // nobody: dropped
    EXPECT_EQ(g_trace, (std::vector<std::string>{"b:X", "a:X", "b:Y"}));
    c->RemoveViewCommand(b, {"X", "Y"});
    EXPECT_TRUE(c->ViewNames(b.get()).empty());
    g_trace.clear();
    c->ExecuteCommand(x);
    // Removing b for this name must leave the registration of a untouched.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:X"}));
}

TEST_F(DispatchTest, AViewMayChangeRegistrationsWhileHandling) {
    struct SelfRemoving : IView {
        // Weak, because a shared pointer to itself would keep the view alive for good.
        std::weak_ptr<IView> self;
        Controller* controller = nullptr;
        void OnMessage(IMessage& m) override {
            g_trace.push_back("once");
            // This runs while the controller is still delivering the message, so the controller
            // has to cope with its registrations changing under it. The second ExecuteCommand then
            // finds no view, and the trace holds one entry.
            controller->RemoveViewCommand(self.lock(), {m.Name()});
        }
    };
    auto v = std::make_shared<SelfRemoving>();
    v->self = v;
    v->controller = &controller;
    controller.RegisterViewCommand(v, {"N"});
    Message n("N");
    controller.ExecuteCommand(n);
    controller.ExecuteCommand(n);
    EXPECT_EQ(g_trace, std::vector<std::string>{"once"});
}

TEST_F(DispatchTest, AGoneViewIsNeverCalled) {
    auto v = std::make_shared<RecordingView>("v");
    controller.RegisterViewCommand(v, {"G"});
    // The test gives up its only pointer. If the controller kept the view alive, the trace would
    // hold "v:G", so registering must not be relied on to own a view.
    v.reset();
    Message g("G");
    controller.ExecuteCommand(g);
    EXPECT_TRUE(g_trace.empty());
}

TEST_F(DispatchTest, MultiCommandForms) {
    TestFacade f(controller);
    f.RegisterMultiCommand(CommandClass<RecordingCommand>(), {"A", "B"});
    EXPECT_TRUE(f.HasCommand("A"));
    EXPECT_TRUE(f.HasCommand("B"));
    f.RemoveMultiCommand({"A", "B"});
    EXPECT_FALSE(f.HasCommand("A"));
    EXPECT_FALSE(f.HasCommand("B"));
}

TEST_F(DispatchTest, ManagerRegistryKeepsTheFirstAndChecksTypes) {
    struct Thing : engine::Object {};
    struct Other : engine::Object {};
    auto first = std::make_shared<Thing>();
    Facade::AddManager(&engine, "M", first);
    // The name is taken, so this second object is ignored and the lookup below still finds the
    // first.
    Facade::AddManager(&engine, "M", std::make_shared<Thing>());
    EXPECT_EQ(Facade::GetManager<Thing>(&engine, "M"), first);
    EXPECT_EQ(Facade::GetManager<Thing>(&engine, "none"), nullptr);
    // The entry exists but is a Thing, so asking for another type gives null, just like an unknown
    // name.
    EXPECT_EQ(Facade::GetManager<Other>(&engine, "M"), nullptr);
    EXPECT_EQ(managers.Names(), std::vector<std::string>{"M"});
    Facade::RemoveManager(&engine, "M");
    EXPECT_FALSE(managers.Has("M"));
    // Removing a name that is already gone must pass quietly.
    Facade::RemoveManager(&engine, "M");
}

TEST_F(DispatchTest, TheFacadeIsMadeByStartUpOverTheShellsController) {
    // There is no facade until CreateFacade is called, so code running earlier has to expect null
    // here.
    EXPECT_EQ(shell.context().facade(), nullptr);
    AppFacade& f = shell.context().CreateFacade();
    EXPECT_EQ(shell.context().facade(), &f);
    EXPECT_EQ(f.controller(), &controller);
}

// Two shells side by side (a test's and a tool's) share nothing: each engine reaches its own
// registry and controller, whichever shell was made last; an engine of no shell reaches none.
TEST(ShellContext, EachEngineReachesItsOwnShell) {
    struct Thing : engine::Object {};
    // The shell b is made last on purpose: a lookup that went by the newest shell would find the
    // manager there and not in a.
    ShellContext a, b;
    auto thing = std::make_shared<Thing>();
    Facade::AddManager(&a.engine(), "M", thing);
    EXPECT_EQ(Facade::FindManager(&a.engine(), "M"), thing);
    EXPECT_EQ(Facade::FindManager(&b.engine(), "M"), nullptr);
    EXPECT_EQ(ShellContext::Of(a.engine()), &a);
    EXPECT_EQ(Controller::Of(b.engine()), &b.controller());

    engine::Engine alone;
    EXPECT_EQ(ShellContext::Of(alone), nullptr);
    EXPECT_EQ(Controller::Of(alone), nullptr);
    Facade::AddManager(&alone, "M", thing);  // logged, dropped
    EXPECT_EQ(Facade::FindManager(&alone, "M"), nullptr);
    EXPECT_EQ(Facade::FindManager(nullptr, "M"), nullptr);
}
