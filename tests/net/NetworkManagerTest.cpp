/*
 * Checks the network manager in C++ with a recorder in place of Lua. Events enter a process-wide
 * queue, either directly through AddEvent or from a loopback server, and each engine step lets the
 * manager pass a limited number of them to the recorder's OnSocket. Sends go the other way, and
 * the tests tell apart three outcomes: a frame on the wire, a diversion to DispatchEvent, or a
 * report that nothing is connected. Queue, loss flag, script pointer and debug mode are shared by
 * the whole process, so the fixture resets them around every test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "RecordingScripts.h"
#include "core/AppConst.h"
#include "core/ManagerTypes.h"
#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "net/ByteBuffer.h"
#include "net/NetworkManager.h"
#include "net/Protocal.h"

using lumora::ByteBuffer;
using lumora::NetworkManager;
using lumora::Protocal;
using lumora::SocketClient;
using namespace nettest;

namespace {

// Members are built in declaration order and destroyed in reverse: the host needs the engine, the
// manager needs the host, and the log and recorder outlast all three. Keep that order when adding
// a member.
class NetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkManager::Events().Clear();
        // Clears the process-wide loss flag; left set by an earlier test, it would suppress the
        // next 102 event.
        SocketClient::ResetForTest();
        lumora::SetNetScripts(&scripts);
        lumora::AppConst::DebugMode = 0;
    }
    void TearDown() override {
        // Manager and host are released while the recorder is still installed, because destroying
        // a manager calls Network.Unload. Only then is the pointer to the recorder withdrawn,
        // before the recorder itself goes away.
        manager.reset();
        host.reset();
        lumora::SetNetScripts(nullptr);
        lumora::AppConst::DebugMode = 0;
        NetworkManager::Events().Clear();
    }

    // One frame of the engine: the manager's delivery runs in its Update.
    void RunFrame() { engine.Step(1.f / 60.f); }

    std::vector<int> Codes() const {
        std::vector<int> codes;
        for (const auto& s : scripts.sockets) codes.push_back(s.code);
        return codes;
    }

    // Builds a buffer in the state a received message has: the id is written, the bytes are
    // reopened for reading and the id is read off, so the position stands at the payload, here
    // empty.
    static std::shared_ptr<ByteBuffer> Message(int id) {
        ByteBuffer w;
        w.WriteInt(id);
        auto r = std::make_shared<ByteBuffer>(w.ToBytes());
        r->ReadInt();
        return r;
    }

    LogCapture log;
    RecordingScripts scripts;
    lumora::engine::Engine engine;
    std::shared_ptr<lumora::engine::GameObject> host =
        lumora::engine::GameObject::Create("GameManager", engine);
    std::shared_ptr<NetworkManager> manager = host->AddComponent<NetworkManager>();
};

// Asks for the class by its text name, so it fails if the name is not registered or leads to
// another class.
TEST_F(NetworkManagerTest, StartUpAttachesThisClassUnderItsName) {
    auto attached = lumora::ManagerTypes::AttachTo(*host, "NetworkManager");
    EXPECT_NE(std::dynamic_pointer_cast<NetworkManager>(attached), nullptr);
    EXPECT_STREQ(attached->TypeName(), "NetworkManager");
}

TEST_F(NetworkManagerTest, DeliveryLimitsPerFrame) {
    struct Case {
        int limit;
        std::vector<size_t> deliveredAfterEachFrame;
    };
    // The lists hold running totals for three queued events. With limit 1 the frames give 1, 2, 3
    // and then 3 again because the queue is empty; limits 0 and -1 deliver nothing at all.
    const std::vector<Case> cases = {
        {1, {1, 2, 3, 3}}, {3, {3, 3}}, {5, {3}}, {0, {0, 0, 0}}, {-1, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        // The cases with limits 0 and -1 leave their events queued, so both the record and the
        // queue are emptied before each case.
        scripts.sockets.clear();
        NetworkManager::Events().Clear();
        manager->oneFpsEventMax = c.limit;
        for (int id : {11, 12, 13}) NetworkManager::AddEvent(id, Message(id));
        std::vector<size_t> delivered;
        for (size_t f = 0; f < c.deliveredAfterEachFrame.size(); ++f) {
            RunFrame();
            delivered.push_back(scripts.sockets.size());
        }
        EXPECT_EQ(delivered, c.deliveredAfterEachFrame);
        // At most three events can be delivered, so the unsigned subtraction cannot wrap. Whatever
        // was not delivered must still be queued.
        EXPECT_EQ(NetworkManager::Events().Count(), 3 - scripts.sockets.size());
        for (size_t i = 0; i < scripts.sockets.size(); ++i)
            EXPECT_EQ(scripts.sockets[i].code, 11 + int(i)) << "arrival order";
    }
}

TEST_F(NetworkManagerTest, LimitZeroKeepsQueueingUntilRaised) {
    manager->oneFpsEventMax = 0;
    NetworkManager::AddEvent(1, nullptr);
    RunFrame();
    NetworkManager::AddEvent(2, nullptr);
    RunFrame();
    EXPECT_TRUE(scripts.sockets.empty());
    EXPECT_EQ(NetworkManager::Events().Count(), 2u);
    // Raising the limit releases the backlog: both events go out in one frame, oldest first, and
    // oneFpsEvents stands at 2 after it.
    manager->oneFpsEventMax = 2;
    RunFrame();
    EXPECT_EQ(Codes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(manager->oneFpsEvents, 2);
}

TEST_F(NetworkManagerTest, ConnectionEventArrivesWithANilBuffer) {
    NetworkManager::AddEvent(Protocal::Connect, nullptr);
    RunFrame();
    ASSERT_EQ(scripts.sockets.size(), 1u);
    EXPECT_EQ(scripts.sockets[0].code, 101);
    EXPECT_EQ(scripts.sockets[0].buffer, nullptr);
}

TEST_F(NetworkManagerTest, MissingLuaSideStillConsumesTheEvent) {
    // With no script side installed the event has no receiver, yet it is taken from the queue, so
    // a backlog does not build up.
    lumora::SetNetScripts(nullptr);
    NetworkManager::AddEvent(5, nullptr);
    RunFrame();
    EXPECT_EQ(NetworkManager::Events().Count(), 0u);
}

TEST_F(NetworkManagerTest, OnInitUnloadAndDestructionCallTheNetworkModule) {
    LoopbackServer server;
    manager->SendConnectIP("127.0.0.1", server.port());
    ASSERT_TRUE(server.Accept());
    manager->OnInit();
    manager->Unload();
    // The fixture still holds its shared pointer, so the second Unload, the log line and the
    // closed connection come from the destruction itself and not from the last reference going
    // away.
    lumora::engine::DestroyImmediate(manager.get());
    EXPECT_EQ(scripts.calls,
              (std::vector<std::string>{"Network.Start", "Network.Unload", "Network.Unload"}));
    EXPECT_EQ(log.Count("_WARNING: ~NetworkManager was destroy"), 1);
    EXPECT_TRUE(server.SeesClientClose()) << "destruction drops the connection";
}

TEST_F(NetworkManagerTest, CallMethodReturnsTheLuaResultsOrNil) {
    using lumora::engine::Value;
    using lumora::engine::ValueList;
    // The recorder answers with a list holding the number of arguments, so two arguments give {2}.
    Value r = manager->CallMethod("Echo", ValueList{Value(1), Value("a")});
    EXPECT_EQ(scripts.calls.back(), "Network.Echo");
    EXPECT_EQ(scripts.lastArgs, (ValueList{Value(1), Value("a")}));
    EXPECT_EQ(r, Value(ValueList{Value(2)}));
    // Two ways of having no Lua end in the same nil: a recorder that reports no Lua manager, and
    // no script object at all.
    scripts.hasLuaManager = false;
    EXPECT_TRUE(manager->CallMethod("Echo", ValueList{}).isNil());
    lumora::SetNetScripts(nullptr);
    EXPECT_TRUE(manager->CallMethod("Echo", ValueList{}).isNil());
}

TEST_F(NetworkManagerTest, ServerMessagesReachOnSocketOnePerFrame) {
    LoopbackServer server;
    manager->SendConnectIP("127.0.0.1", server.port());
    ASSERT_TRUE(server.Accept());
    server.Send(Cat({Frame(Body(1001, {1, 0, 0, 0})), Frame(Body(1002)), Frame(Body(1003))}));
    // Four events are the 101 from connecting and the three messages; at the default of one per
    // frame they take the four frames below.
    ASSERT_TRUE(NetworkManager::Events().WaitForCount(4, std::chrono::milliseconds(kWaitMillis)));
    for (int f = 0; f < 4; ++f) RunFrame();
    EXPECT_EQ(Codes(), (std::vector<int>{101, 1001, 1002, 1003}));
    // Index 0 is the 101 without a buffer, so index 1 is message 1001, whose payload reads as 1.
    EXPECT_EQ(scripts.sockets[1].buffer->ReadInt(), 1);
}

TEST_F(NetworkManagerTest, BelowDebugMode2EverythingIsSentAndNoScriptRuns) {
    LoopbackServer server;
    lumora::AppConst::DebugMode = 1;
    scripts.hasMsgMod = true;
    scripts.msgModKeys = {"1001"};
    manager->SendConnectIP("127.0.0.1", server.port());
    ASSERT_TRUE(server.Accept());
    // The server can accept before the client has finished connecting. Waiting for the 101 event
    // makes sure the send below finds a live connection instead of taking the not-connected path.
    ASSERT_TRUE(NetworkManager::Events().WaitForCount(1, std::chrono::milliseconds(kWaitMillis)));
    ByteBuffer b;
    b.WriteInt(1001);
    manager->SendMessage(b);
    EXPECT_EQ(server.Receive(6), (Bytes{4, 0, 0xE9, 0x03, 0, 0}));
    EXPECT_EQ(scripts.loads, 0);
    EXPECT_TRUE(b.closed());
}

TEST_F(NetworkManagerTest, DebugMode2DivertsListedIdsToDispatchEvent) {
    LoopbackServer server;
    lumora::AppConst::DebugMode = 2;
    scripts.hasMsgMod = true;
    // The keys are text while the message id is an int, so the match has to bridge the two; the
    // listed order does not matter.
    scripts.msgModKeys = {"2002", "1001"};
    manager->SendConnectIP("127.0.0.1", server.port());
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(NetworkManager::Events().WaitForCount(1, std::chrono::milliseconds(kWaitMillis)));

    ByteBuffer diverted;
    diverted.WriteInt(1001);
    diverted.WriteString("x");
    manager->SendMessage(diverted);
    EXPECT_EQ(scripts.dispatched, std::vector<int>{1001});
    EXPECT_FALSE(diverted.closed()) << "a diverted buffer is not closed";
    // Seven bytes were written: four for the id, two for the text length and one for the
    // character. An unchanged position shows that looking up the id did not move the caller's
    // buffer.
    EXPECT_EQ(diverted.position(), 7u) << "the id was read from a clone";

    ByteBuffer sent;
    sent.WriteInt(3003);
    manager->SendMessage(sent);
    // Only the second message reaches the wire.
    EXPECT_EQ(server.Receive(6), (Bytes{4, 0, 0xBB, 0x0B, 0, 0}));
    EXPECT_EQ(scripts.loads, 1) << "the diversion script runs once";
}

TEST_F(NetworkManagerTest, DebugMode2WithoutATableSendsNormally) {
    struct Case {
        const char* name;
        bool luaManager;
        bool table;
        int loadsAfterTwoSends;
    };
    // A script that loads without a table settles the question, so two sends load it once. Without
    // a Lua manager the load fails and is tried again on each send, which gives 2.
    for (Case c : {Case{"no table", true, false, 1}, Case{"no Lua manager", false, false, 2}}) {
        SCOPED_TRACE(c.name);
        // The load result is remembered per manager, so each case needs a new one.
        manager = host->AddComponent<NetworkManager>();
        // Overwrites the recorder in place, so the pointer installed in SetUp stays valid.
        scripts = RecordingScripts{};
        scripts.hasLuaManager = c.luaManager;
        scripts.hasMsgMod = c.table;
        lumora::AppConst::DebugMode = 2;
        for (int i = 0; i < 2; ++i) {
            ByteBuffer b;
            b.WriteInt(1001);
            manager->SendMessage(b);
            // Nothing is connected in this test, and the buffer is closed all the same.
            EXPECT_TRUE(b.closed());
        }
        EXPECT_EQ(scripts.loads, c.loadsAfterTwoSends);
        EXPECT_TRUE(scripts.dispatched.empty());
    }
}

TEST_F(NetworkManagerTest, ShutdownThenSendMessageReportsNotConnected) {
    LoopbackServer server;
    manager->SendConnectIP("127.0.0.1", server.port());
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(NetworkManager::Events().WaitForCount(1, std::chrono::milliseconds(kWaitMillis)));
    manager->Shutdown();
    ByteBuffer b;
    b.WriteInt(1);
    manager->SendMessage(b);
    EXPECT_EQ(log.Count("_ERROR: client.connected----->>false"), 1);
    // No frame has run, so the queued 101 never reached OnSocket and the listener call is the only
    // one recorded.
    EXPECT_EQ(scripts.calls, std::vector<std::string>{"GlobalListener.OnConnected"});
    EXPECT_TRUE(server.SeesClientClose());
    EXPECT_FALSE(SocketClient::isLostConnection) << "a local shutdown is no loss";
}

}  // namespace
