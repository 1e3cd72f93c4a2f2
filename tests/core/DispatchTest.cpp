#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Controller.h"
#include "core/ControllerCommand.h"
#include "core/Facade.h"
#include "core/IView.h"
#include "core/Message.h"

using namespace lumora;

namespace {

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
    TestFacade() { _instance = this; }
};

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Controller::Reset();
        Facade::Reset();
        g_trace.clear();
    }
    void TearDown() override {
        Controller::Reset();
        Facade::Reset();
    }
};

}  // namespace

TEST(Message, TextForm) {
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
    Controller::Instance()->RegisterViewCommand(v, {"M"});
    TestFacade f;
    f.RegisterCommand("M", CommandClass<RecordingCommand>());
    f.SendMessageCommand("M", engine::Value("b"));
    f.SendMessageCommand("M");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"command:M:b", "command:M:nil"}));
    EXPECT_TRUE(f.HasCommand("M"));
    f.RemoveCommand("M");
    EXPECT_FALSE(f.HasCommand("M"));
    f.SendMessageCommand("M");
    EXPECT_EQ(g_trace.back(), "v:M");
}

TEST_F(DispatchTest, ViewsHearTheirNamesInRegistrationOrder) {
    auto* c = Controller::Instance();
    auto a = std::make_shared<RecordingView>("a"), b = std::make_shared<RecordingView>("b");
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
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a:X"}));
}

TEST_F(DispatchTest, AViewMayChangeRegistrationsWhileHandling) {
    struct SelfRemoving : IView {
        std::weak_ptr<IView> self;
        void OnMessage(IMessage& m) override {
            g_trace.push_back("once");
            Controller::Instance()->RemoveViewCommand(self.lock(), {m.Name()});
        }
    };
    auto v = std::make_shared<SelfRemoving>();
    v->self = v;
    Controller::Instance()->RegisterViewCommand(v, {"N"});
    Message n("N");
    Controller::Instance()->ExecuteCommand(n);
    Controller::Instance()->ExecuteCommand(n);
    EXPECT_EQ(g_trace, std::vector<std::string>{"once"});
}

TEST_F(DispatchTest, AGoneViewIsNeverCalled) {
    auto v = std::make_shared<RecordingView>("v");
    Controller::Instance()->RegisterViewCommand(v, {"G"});
    v.reset();
    Message g("G");
    Controller::Instance()->ExecuteCommand(g);
    EXPECT_TRUE(g_trace.empty());
}

TEST_F(DispatchTest, MultiCommandForms) {
    TestFacade f;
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
    Facade::AddManager("M", first);
    Facade::AddManager("M", std::make_shared<Thing>());
    EXPECT_EQ(Facade::GetManager<Thing>("M"), first);
    EXPECT_EQ(Facade::GetManager<Thing>("none"), nullptr);
    EXPECT_EQ(Facade::GetManager<Other>("M"), nullptr);
    EXPECT_EQ(Facade::ManagerNames(), std::vector<std::string>{"M"});
    Facade::RemoveManager("M");
    EXPECT_FALSE(Facade::HasManager("M"));
    Facade::RemoveManager("M");
}

TEST_F(DispatchTest, InstanceIsTheFacadeSetAtConstruction) {
    EXPECT_EQ(Facade::Instance(), nullptr);
    TestFacade f;
    EXPECT_EQ(Facade::Instance(), &f);
    EXPECT_EQ(f.controller(), Controller::Instance());
}
