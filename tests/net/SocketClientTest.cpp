/*
 * Exercises the socket client over a real loopback connection, without the manager. A frame is a
 * two-byte length, low byte first, followed by a body that starts with a four-byte id; the client
 * gathers received bytes, cuts whole frames out of them and queues one event per frame. The tests
 * split and join frames at awkward places, close either end, and compare sent bytes with the
 * expected ones. Reading happens in the background, so checks wait on the queue or on a condition
 * first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "LoopbackServer.h"
#include "RecordingScripts.h"
#include "core/AppConst.h"
#include "net/ByteBuffer.h"
#include "net/NetEventQueue.h"
#include "net/Protocal.h"
#include "net/SocketClient.h"

using lumora::ByteBuffer;
using lumora::NetEvent;
using lumora::NetEventQueue;
using lumora::Protocal;
using lumora::SocketClient;
using namespace nettest;

namespace {

class SocketClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetEventQueue::Shared().Clear();
        // The loss flag is static and lets only one 102 through until it is reset, so tests that
        // expect a 102 depend on this call.
        SocketClient::ResetForTest();
        lumora::SetNetScripts(&scripts);
    }
    void TearDown() override {
        // The client goes first, while the scripts and the queue it reports to are still in place.
        client.reset();
        lumora::SetNetScripts(nullptr);
        NetEventQueue::Shared().Clear();
    }

    // The next queued event; fails the test if none comes.
    NetEvent Next() {
        NetEvent e;
        // No test expects code -1, so if no event arrives the caller's comparison fails as well.
        // The checks here are EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        e.code = -1;
        EXPECT_TRUE(
            NetEventQueue::Shared().WaitForCount(1, std::chrono::milliseconds(kWaitMillis)));
        EXPECT_TRUE(NetEventQueue::Shared().TryTake(e));
        return e;
    }

    // Takes the 101 off the queue, so later counts start from zero. It can be called again on the
    // same client to reconnect. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void Connect() {
        client->ConnectServer("127.0.0.1", server.port());
        ASSERT_TRUE(server.Accept());
        NetEvent e = Next();
        ASSERT_EQ(e.code, Protocal::Connect);
        ASSERT_EQ(e.buffer, nullptr);
    }

    LogCapture log;
    RecordingScripts scripts;
    LoopbackServer server;
    std::unique_ptr<SocketClient> client = std::make_unique<SocketClient>();
};

TEST_F(SocketClientTest, ConnectQueues101WithNoBufferAndLogsTheSteps) {
    Connect();
    EXPECT_TRUE(client->connected());
    // Address and port are logged with nothing between them, so the expected line joins them
    // directly.
    EXPECT_EQ(log.Count("_WARNING: 開始連接服務器-----127.0.0.1" + std::to_string(server.port())),
              1);
    EXPECT_EQ(log.Count("_WARNING: 準備連接登錄服務器"), 1);
    EXPECT_EQ(log.Count("_WARNING: 連接上服務器"), 1);
}

TEST_F(SocketClientTest, SendConnectUsesTheApplicationConstants) {
    lumora::AppConst::SocketAddress = "127.0.0.1";
    lumora::AppConst::SocketPort = server.port();
    client->SendConnect();
    ASSERT_TRUE(server.Accept());
    EXPECT_EQ(Next().code, Protocal::Connect);
    // The constants are shared by the process, so they are put back for later tests.
    lumora::AppConst::Reset();
}

TEST_F(SocketClientTest, TwoFramesInOneReadGiveTwoEventsInOrder) {
    Connect();
    // Ints and floats differ in byte order: {7, 0, 0, 0} reads as the int 7 with the low byte
    // first, while {0x3F, 0x80, 0, 0} reads as the float 1.0 with the high byte first.
    server.Send(Cat({Frame(Body(1001, {7, 0, 0, 0})), Frame(Body(1002, {0x3F, 0x80, 0, 0}))}));
    NetEvent a = Next();
    NetEvent b = Next();
    EXPECT_EQ(a.code, 1001);
    EXPECT_EQ(b.code, 1002);
    ASSERT_TRUE(a.buffer && b.buffer);
    EXPECT_EQ(a.buffer->position(), 4u) << "positioned just after the id";
    EXPECT_EQ(a.buffer->ReadInt(), 7);
    EXPECT_EQ(b.buffer->ReadFloat(), 1.0f);
}

TEST_F(SocketClientTest, FrameSplitOverThreeReadsGivesOneEvent) {
    Connect();
    // The frame has 12 bytes: 2 of length, 4 of id and 6 of payload. It is cut after 1 byte,
    // inside the length field, and after 6, inside the body.
    Bytes f = Frame(Body(2001, {1, 2, 3, 4, 5, 6}));
    server.Send(Bytes(f.begin(), f.begin() + 1));
    // Waiting until the part has been buffered forces a separate read; otherwise the pieces could
    // arrive joined and the split would go untested.
    ASSERT_TRUE(WaitUntil([&] { return client->bufferedBytes() == 1; }));
    server.Send(Bytes(f.begin() + 1, f.begin() + 6));
    ASSERT_TRUE(WaitUntil([&] { return client->bufferedBytes() == 6; }));
    EXPECT_EQ(NetEventQueue::Shared().Count(), 0u);
    server.Send(Bytes(f.begin() + 6, f.end()));
    NetEvent e = Next();
    EXPECT_EQ(e.code, 2001);
    // The event's buffer holds the body without the length field: 4 bytes of id plus 6 of payload.
    ASSERT_EQ(e.buffer->length(), 10u);
    EXPECT_EQ(e.buffer->ReadByte(), 1) << "payload starts after the id";
}

TEST_F(SocketClientTest, ReadEndingInTheNextLengthFieldKeepsIt) {
    Connect();
    Bytes second = Frame(Body(3002, {9}));
    // After the first frame is cut, just the length field of the second remains. Those 2 bytes
    // must stay buffered until the body follows.
    server.Send(Cat({Frame(Body(3001)), Bytes(second.begin(), second.begin() + 2)}));
    EXPECT_EQ(Next().code, 3001);
    ASSERT_TRUE(WaitUntil([&] { return client->bufferedBytes() == 2; }));
    server.Send(Bytes(second.begin() + 2, second.end()));
    NetEvent e = Next();
    EXPECT_EQ(e.code, 3002);
    EXPECT_EQ(e.buffer->ReadByte(), 9);
}

TEST_F(SocketClientTest, FourByteBodyGivesTheIdAndAnEmptyPayload) {
    Connect();
    // The id is signed, so a negative one survives the trip.
    server.Send(Frame(Body(-5)));
    NetEvent e = Next();
    EXPECT_EQ(e.code, -5);
    EXPECT_EQ(e.buffer->position(), e.buffer->length());
    EXPECT_THROW(e.buffer->ReadByte(), lumora::ByteBufferError);
}

TEST_F(SocketClientTest, BodyShorterThanFourBytesIsEvent102) {
    for (Bytes shortBody : {Bytes{}, Bytes{1}, Bytes{1, 2, 3}}) {
        SCOPED_TRACE(shortBody.size());
        // Each round needs its own 102, which the loss flag left by the round before would
        // suppress.
        SocketClient::ResetForTest();
        Connect();
        // The zero-length frame needs a byte behind it to be cut at all.
        server.Send(Cat({Frame(Body(1001)), Frame(shortBody), Bytes{0}}));
        EXPECT_EQ(Next().code, 1001);
        NetEvent e = Next();
        EXPECT_EQ(e.code, Protocal::Exception);
        EXPECT_EQ(e.buffer, nullptr);
        EXPECT_TRUE(server.SeesClientClose()) << "the client closed the connection";
        EXPECT_FALSE(client->connected());
    }
    // The log line can trail the event, so the count is polled until all three rounds have written
    // theirs.
    EXPECT_TRUE(WaitUntil([&] {
        return log.CountPrefix("_ERROR: Connection was closed by the server:>ByteBuffer.ReadInt") ==
               3;
    }));
}

TEST_F(SocketClientTest, ServerCloseGives102OncePerProcess) {
    Connect();
    server.CloseClient();
    NetEvent e = Next();
    EXPECT_EQ(e.code, Protocal::Exception);
    EXPECT_EQ(e.buffer, nullptr);
    // The line is written just after the event is queued.
    EXPECT_TRUE(WaitUntil([&] {
        return log.Count(
                   "_ERROR: Connection was closed by the server:>bytesRead < 1 Distype:>102") == 1;
    }));
    EXPECT_TRUE(SocketClient::isLostConnection);

    Connect();  // a reconnect still raises 101
    server.CloseClient();
    // No second 102 is coming, so the test waits for the connection to drop instead of for an
    // event.
    ASSERT_TRUE(WaitUntil([&] { return !client->connected(); }));
    EXPECT_EQ(NetEventQueue::Shared().Count(), 0u);
    EXPECT_EQ(log.CountPrefix("_ERROR: Connection was closed"), 1);
}

TEST_F(SocketClientTest, ConnectToAClosedPortGivesNoEvent) {
    client->ConnectServer("127.0.0.1", ClosedPort());
    // A failed attempt queues nothing, so the completion count is the one sign that it has ended.
    ASSERT_TRUE(WaitUntil([&] { return client->connectCompletions() == 1; }));
    EXPECT_EQ(NetEventQueue::Shared().Count(), 0u);
    EXPECT_FALSE(client->connected());
    EXPECT_FALSE(SocketClient::isLostConnection);
    // The failed attempt stays in place: sending reports it is not connected.
    ByteBuffer b;
    b.WriteInt(1);
    client->SendMessage(b);
    EXPECT_EQ(log.Count("_ERROR: client.connected----->>false"), 1);
}

TEST_F(SocketClientTest, SendingWhileNotConnectedLogsAndCallsOnConnected) {
    ByteBuffer b;
    b.WriteInt(1001);
    client->SendMessage(b);
    EXPECT_EQ(log.Count("_ERROR: client.connected----->>false"), 1);
    EXPECT_EQ(scripts.calls, std::vector<std::string>{"GlobalListener.OnConnected"});
    EXPECT_TRUE(b.closed()) << "a buffer cannot be sent twice";
}

TEST_F(SocketClientTest, SendMessageWritesOneFrameAndClosesTheBuffer) {
    Connect();
    ByteBuffer b;
    b.WriteInt(1001);
    b.WriteString("hi");
    client->SendMessage(b);
    EXPECT_TRUE(b.closed());
    // Length 8 is 4 bytes of id, 2 of text length and 2 characters; the length does not count its
    // own two bytes.
    EXPECT_EQ(server.Receive(10), (Bytes{8, 0, 0xE9, 0x03, 0, 0, 2, 0, 'h', 'i'}));
    EXPECT_THROW(client->SendMessage(b), lumora::ByteBufferError);
}

TEST_F(SocketClientTest, ManySendsArriveWholeAndInOrder) {
    Connect();
    Bytes expected;
    for (int i = 0; i < 500; ++i) {
        // Payload sizes run from 0 to 299 and start over, and the fill byte changes with each
        // message, so a lost, mixed or reordered piece shows up in the comparison.
        Bytes body = Body(i, Bytes(size_t(i % 300), uint8_t(i)));
        client->WriteMessage(body);
        expected = Cat({expected, Frame(body)});
    }
    EXPECT_EQ(server.Receive(expected.size()), expected);
}

TEST_F(SocketClientTest, ABodyLongerThanTheLengthFieldIsRefused) {
    Connect();
    // The two-byte length field can hold at most 65535. The larger body throws before anything is
    // written, since the next bytes the server gets are 0xFF, 0xFF, the length of the body sent
    // after it.
    EXPECT_THROW(client->WriteMessage(Bytes(65536, 1)), std::length_error);
    client->WriteMessage(Bytes(65535, 2));
    Bytes got = server.Receive(65537);
    ASSERT_EQ(got.size(), 65537u);
    EXPECT_EQ(got[0], 0xFF);
    EXPECT_EQ(got[1], 0xFF);
}

TEST_F(SocketClientTest, ManyFramesAcrossReadBoundariesArriveInOrder) {
    Connect();
    Bytes all;
    const int kFrames = 3000;
    // The frames are 6 to 102 bytes long and add up to 161685 bytes, so read boundaries fall at
    // changing places within them.
    for (int i = 0; i < kFrames; ++i) all = Cat({all, Frame(Body(i, Bytes(size_t(i % 97), 0x5A)))});
    server.Send(all);
    ASSERT_TRUE(
        NetEventQueue::Shared().WaitForCount(kFrames, std::chrono::milliseconds(kWaitMillis)));
    for (int i = 0; i < kFrames; ++i) {
        NetEvent e;
        ASSERT_TRUE(NetEventQueue::Shared().TryTake(e));
        ASSERT_EQ(e.code, i);
        ASSERT_EQ(e.buffer->length(), 4u + size_t(i % 97));
    }
}

TEST_F(SocketClientTest, LocalCloseAndRemoveRaiseNoEvent) {
    Connect();
    server.Send(Bytes{9, 0, 1});  // a partial frame waits in the receive buffer
    ASSERT_TRUE(WaitUntil([&] { return client->bufferedBytes() == 3; }));
    // A close from this side drops the waiting bytes and is not a loss: no 102 is queued and the
    // flag stays false.
    client->OnRemove();
    EXPECT_EQ(client->bufferedBytes(), 0u);
    EXPECT_TRUE(server.SeesClientClose());
    EXPECT_FALSE(client->connected());
    EXPECT_EQ(NetEventQueue::Shared().Count(), 0u);
    EXPECT_FALSE(SocketClient::isLostConnection);
}

TEST_F(SocketClientTest, ReconnectStartsWithAnEmptyReceiveBuffer) {
    Connect();
    // Announces 9 body bytes but sends 2. If these 4 bytes survived the reconnect, the 6 of the
    // next frame would make 10 of the 11 needed, and event 77 would never come.
    server.Send(Bytes{9, 0, 1, 2});
    ASSERT_TRUE(WaitUntil([&] { return client->bufferedBytes() == 4; }));
    Connect();
    EXPECT_EQ(client->bufferedBytes(), 0u);
    server.Send(Frame(Body(77)));
    EXPECT_EQ(Next().code, 77);
}

TEST_F(SocketClientTest, DestroyingAConnectedClientIsClean) {
    Connect();
    // The frame may still be on its way when the client is destroyed, so nothing is claimed about
    // its event.
    server.Send(Frame(Body(1)));
    client.reset();
    EXPECT_TRUE(server.SeesClientClose());
}

}  // namespace
