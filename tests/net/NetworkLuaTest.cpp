/*
 * Drives the network manager from Lua scripts against a loopback server and checks what the
 * scripts see. Bytes the server sends become queued events, and running an engine frame hands them
 * to Network.OnSocket, which stores them in a Lua table that the tests read back as one text. In
 * the other direction scripts fill a ByteBuffer and send it, and the test compares the bytes the
 * server receives. Messages arrive while the test is running, so a test waits for the queue to
 * fill before it runs frames.
 */
#include "NetLuaFixture.h"
#include "engine/scene/Destroy.h"
#include "net/Protocal.h"

using namespace nettest;
using lumora::engine::Value;

namespace {

// Scripts drive the manager as the hall does: Network.OnSocket records what arrives.
class NetworkLua : public NetLuaTest {
protected:
    void SetUp() override {
        NetLuaTest::SetUp();
        // OnSocket reads an int only for codes of 1000 and up, so a message with such a code must
        // carry at least four payload bytes when it is delivered. Lower codes are recorded without
        // a value.
        Run(R"(
            Network = { events = {} }
            function Network.OnSocket(code, buf)
                local e = { code = code, isNil = buf == nil }
                if buf and code >= 1000 then e.value = buf:ReadInt() end
                table.insert(Network.events, e)
            end
            GlobalListener = { connectedCalls = 0 }
            function GlobalListener.OnConnected() GlobalListener.connectedCalls = GlobalListener.connectedCalls + 1 end
        )");
    }
    // Leaves the 101 event in the queue instead of delivering it, so callers count it in their
    // next wait and see it first in Received.
    void ConnectFromLua() {
        Run("netMgr:SendConnectIP('127.0.0.1', " + std::to_string(server.port()) + ")");
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(WaitForEvents(1));
    }
    // The codes Lua received, as "101 1001(7) ..." with the first payload int in brackets.
    std::string Received() {
        return Run(R"(
            local out = {}
            for _, e in ipairs(Network.events) do
                local s = tostring(e.code)
                if e.isNil then s = s .. '(nil)' end
                if e.value then s = s .. '(' .. e.value .. ')' end
                out[#out + 1] = s
            end
            return table.concat(out, ' ')
        )")
            .AsText();
    }
    LoopbackServer server;
};

TEST_F(NetworkLua, MessagesReachOnSocketOnePerFrameThenThreeAtOnce) {
    ConnectFromLua();
    // These two messages and the 101 still queued from connecting make up the three events waited
    // for next.
    server.Send(Cat({Frame(Body(1001, {7, 0, 0, 0})), Frame(Body(1002, {8, 0, 0, 0}))}));
    ASSERT_TRUE(WaitForEvents(3));
    RunFrame();
    EXPECT_EQ(Received(), "101(nil)");
    RunFrame();
    RunFrame();
    EXPECT_EQ(Received(), "101(nil) 1001(7) 1002(8)");

    Run("netMgr.oneFpsEventMax = 3");
    // The ids lie below 1000, so OnSocket reads no payload and they show up as plain 1 2 3.
    server.Send(Cat({Frame(Body(1, {1, 0, 0, 0})), Frame(Body(2, {2, 0, 0, 0})),
                     Frame(Body(3, {3, 0, 0, 0}))}));
    ASSERT_TRUE(WaitForEvents(3));
    RunFrame();
    EXPECT_EQ(Received(), "101(nil) 1001(7) 1002(8) 1 2 3");
    EXPECT_EQ(Run("return netMgr.oneFpsEventMax"), Value(3));
}

TEST_F(NetworkLua, LimitZeroStopsDeliveryWhileEventsQueue) {
    // The limit is set before connecting, so even the 101 stays queued. The 1001 below can go
    // without a payload because OnSocket never sees it.
    Run("netMgr.oneFpsEventMax = 0");
    ConnectFromLua();
    server.Send(Frame(Body(1001)));
    ASSERT_TRUE(WaitForEvents(2));
    engine.RunFrames(5);
    EXPECT_EQ(Received(), "");
    EXPECT_EQ(lumora::NetEventQueue::Shared().Count(), 2u);
}

TEST_F(NetworkLua, ServerCloseReaches102OnceAndShortBodyIs102) {
    ConnectFromLua();
    // The body {1, 2} is too short to hold a four-byte id, which ends the connection with 102.
    server.Send(Cat({Frame(Body(1001, {5, 0, 0, 0})), Frame({1, 2}), Bytes{0}}));
    ASSERT_TRUE(WaitForEvents(3));
    engine.RunFrames(3);
    EXPECT_EQ(Received(), "101(nil) 1001(5) 102(nil)");
    // The loss has been reported once and that state outlives the connection, so the reconnect
    // gives a new 101 but the close after it adds no second 102.
    ConnectFromLua();
    server.CloseClient();
    ASSERT_TRUE(WaitUntil([&] { return !manager->GetSocketClient().connected(); }));
    engine.RunFrames(3);
    EXPECT_EQ(Received(), "101(nil) 1001(5) 102(nil) 101(nil)") << "no second loss";
}

TEST_F(NetworkLua, DebugMode2DivertsIdsOfTheDebugTable) {
    WriteScript("Logic/DeBugMsg/DeBugMsg", R"(
        DeBugMsg = { MsgMod = { [1001] = 'login' }, dispatched = {} }
        function DeBugMsg.DispatchEvent(id) table.insert(DeBugMsg.dispatched, id) end
    )");
    ConnectFromLua();
    lumora::AppConst::DebugMode = 2;
    // 1001 is a key of MsgMod and goes to DispatchEvent. 3003 is not, so it is sent as length 4
    // followed by 0x0BBB, low byte first.
    Run(R"(
        local a = ByteBuffer.New(); a:WriteInt(1001); netMgr:SendMessage(a)
        local b = ByteBuffer.New(); b:WriteInt(3003); netMgr:SendMessage(b)
    )");
    EXPECT_EQ(Run("return table.concat(DeBugMsg.dispatched, ',')"), Value("1001"));
    EXPECT_EQ(server.Receive(6), (Bytes{4, 0, 0xBB, 0x0B, 0, 0})) << "only 3003 on the wire";
}

TEST_F(NetworkLua, BelowDebugMode2TheDebugScriptNeverRuns) {
    WriteScript("Logic/DeBugMsg/DeBugMsg", "DeBugMsg = { MsgMod = { [1001] = 1 } }");
    ConnectFromLua();
    lumora::AppConst::DebugMode = 1;
    Run("local a = ByteBuffer.New(); a:WriteInt(1001); netMgr:SendMessage(a)");
    EXPECT_EQ(server.Receive(6), (Bytes{4, 0, 0xE9, 0x03, 0, 0}));
    // Running the script would have set this global, so nil proves it was not loaded although its
    // table lists 1001.
    EXPECT_EQ(Run("return DeBugMsg == nil"), Value(true));
}

TEST_F(NetworkLua, ShutdownThenSendMessageCallsGlobalListenerOnConnected) {
    ConnectFromLua();
    // OnConnected is what a send without a connection calls, so the one failed send counts as one
    // call.
    Value sent = Run(R"(
        netMgr:Shutdown()
        local b = ByteBuffer.New(); b:WriteInt(1)
        netMgr:SendMessage(b)
        return GlobalListener.connectedCalls
    )");
    EXPECT_EQ(sent, Value(1));
    EXPECT_EQ(log.Count("_ERROR: client.connected----->>false"), 1);
    EXPECT_TRUE(server.SeesClientClose());
}

TEST_F(NetworkLua, SentBuffersAreClosedAndCannotBeSentTwice) {
    ConnectFromLua();
    std::string err = ErrorOf(R"(
        local b = ByteBuffer.New(); b:WriteInt(1001); b:WriteString('hi')
        netMgr:SendMessage(b)
        netMgr:SendMessage(b)
    )");
    EXPECT_NE(err.find("the buffer is closed"), std::string::npos) << err;
    // Only the first send reached the wire: length 8 covers four bytes of id, two of text length
    // and two characters.
    EXPECT_EQ(server.Receive(10), (Bytes{8, 0, 0xE9, 0x03, 0, 0, 2, 0, 'h', 'i'}));
}

TEST_F(NetworkLua, AnErrorInOnSocketEndsTheFrameAndConsumesTheEvent) {
    // The code is recorded before the error is raised, so the failing event still appears in
    // Received.
    Run(R"(
        function Network.OnSocket(code, buf)
            table.insert(Network.events, { code = code })
            if code == 1 then error('script failed') end
        end
        netMgr.oneFpsEventMax = 5
    )");
    // A limit of 5 would let all three events through in one frame, but the error on 1 ends
    // delivery there and leaves 2 and 3 for the next frame.
    for (int id : {1, 2, 3}) lumora::NetworkManager::AddEvent(id, nullptr);
    RunFrame();
    EXPECT_EQ(Received(), "1");
    EXPECT_EQ(lumora::NetEventQueue::Shared().Count(), 2u);
    RunFrame();
    EXPECT_EQ(Received(), "1 2 3");
}

TEST_F(NetworkLua, StartUnloadCallMethodAndDestruction) {
    Run(R"(
        Network.calls = {}
        function Network.Start() table.insert(Network.calls, 'Start') end
        function Network.Unload() table.insert(Network.calls, 'Unload') end
        function Network.Sum(a, b) return a + b, 'sum' end
    )");
    // CallMethod hands back the function's results as a list counted from 1, and nil when the
    // Network table has no such function.
    Value r = Run(R"(
        netMgr:OnInit()
        local res = netMgr:CallMethod('Sum', {2, 3})
        assert(res[1] == 5 and res[2] == 'sum')
        assert(netMgr:CallMethod('Missing', {}) == nil)
        return 'ok'
    )");
    EXPECT_EQ(r, Value("ok"));
    // Destruction is what calls Network.Unload here; the Lua state lives on, so the recorded calls
    // can still be read.
    lumora::engine::DestroyImmediate(manager.get());
    EXPECT_EQ(Run("return table.concat(Network.calls, ',')"), Value("Start,Unload"));
    EXPECT_EQ(log.Count("_WARNING: ~NetworkManager was destroy"), 1);
}

TEST_F(NetworkLua, AddEventFromScripts) {
    // The escapes are the bytes 237, 3, 0, 0, which read as 237 + 3 * 256 = 1005, so the value in
    // brackets equals the code.
    Run("NetworkManager.AddEvent(Protocal.Disconnect, nil); NetworkManager.AddEvent(1005, "
        "ByteBuffer('\\237\\3\\0\\0'))");
    engine.RunFrames(2);
    EXPECT_EQ(Received(), "103(nil) 1005(1005)");
}

}  // namespace
