/*
 * Runs a DemoGameServer and SocketClients in one process and checks the server's replies through
 * the network event queue. The fixture starts the server, connects a client and takes the connect
 * event, so a test begins with a live connection, sends a message and takes events in order of
 * arrival. The queue is shared by the clients, so a second client's events arrive there too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "net/ByteBuffer.h"
#include "net/LoopbackServer.h"
#include "net/NetworkManager.h"
#include "net/RecordingScripts.h"
#include "tools/DemoGameServer.h"

using lumora::ByteBuffer;
using lumora::DemoGameServer;
using lumora::DemoMsg;
using lumora::NetEvent;
using lumora::NetworkManager;
using lumora::SocketClient;
using namespace nettest;

namespace {

class DemoGameServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue and the client's static state outlive a test, so both are reset before
        // anything connects.
        NetworkManager::Events().Clear();
        SocketClient::ResetForTest();
        // Port 0 lets the system pick a free port; Start returns the one to connect to.
        port = server.Start("127.0.0.1", 0);
        client.ConnectServer("127.0.0.1", port);
        ASSERT_EQ(Next().code, 101);
    }
    void TearDown() override { NetworkManager::Events().Clear(); }

    NetEvent Next() {
        NetEvent e;
        // If nothing arrives the code stays -1, so the caller's check of the code fails before it
        // touches the buffer.
        e.code = -1;
        EXPECT_TRUE(
            NetworkManager::Events().WaitForCount(1, std::chrono::milliseconds(kWaitMillis)));
        EXPECT_TRUE(NetworkManager::Events().TryTake(e));
        return e;
    }

    void Login(const std::string& account) {
        ByteBuffer b;
        b.WriteInt(DemoMsg::Login);
        b.WriteString(account);
        b.WriteString("token");
        client.SendMessage(b);
    }

    // Members are destroyed in reverse order, so the client goes before the server it is connected
    // to.
    DemoGameServer server;
    int port = 0;
    SocketClient client;
};

TEST_F(DemoGameServerTest, LoginIsAnsweredAndBroadcast) {
    Login("alice");
    NetEvent answer = Next();
    ASSERT_EQ(answer.code, DemoMsg::LoginAnswer);
    // Reads advance through the buffer, so they must keep the order and widths of the answer's
    // fields: two ints, a string, a long.
    EXPECT_EQ(answer.buffer->ReadInt(), 0);
    EXPECT_EQ(answer.buffer->ReadInt(), 10001);
    EXPECT_EQ(answer.buffer->ReadString(), "Player alice");
    EXPECT_EQ(answer.buffer->ReadLong(), 100000);
    NetEvent news = Next();
    ASSERT_EQ(news.code, DemoMsg::Broadcast);
    EXPECT_EQ(news.buffer->ReadString(), "alice entered the hall");
}

TEST_F(DemoGameServerTest, HeartbeatEchoesTheSequence) {
    ByteBuffer b;
    b.WriteInt(DemoMsg::Heartbeat);
    b.WriteInt(42);
    client.SendMessage(b);
    NetEvent e = Next();
    ASSERT_EQ(e.code, DemoMsg::HeartbeatAnswer);
    EXPECT_EQ(e.buffer->ReadInt(), 42);
    EXPECT_GT(e.buffer->ReadLong(), 0);
}

TEST_F(DemoGameServerTest, MalformedMessageEndsOnlyThatSession) {
    ByteBuffer bad;
    bad.WriteInt(DemoMsg::Login);
    bad.WriteShort(500);  // a string length with nothing behind it
    client.SendMessage(bad);
    EXPECT_EQ(Next().code, 102) << "the server closed this client";
    SocketClient other;
    other.ConnectServer("127.0.0.1", port);
    EXPECT_EQ(Next().code, 101) << "the server still accepts";
}

}  // namespace
