/*
 * Starts the built program as a child process, learns its port from the first output line and logs
 * in over a real socket. GameServerProcess owns the child and the read end of its output pipe:
 * Start comes first, ReadLine then takes output line by line, and Stop ends the child and returns
 * its wait status. Without an executable named in LUMORA_BIN the test is skipped.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "net/ByteBuffer.h"
#include "net/LoopbackServer.h"
#include "net/NetEventQueue.h"
#include "net/SocketClient.h"
#include "tools/DemoGameServer.h"

using namespace nettest;

namespace {

// `lumora gameserver --port 0` as a child process; its first line names the port.
class GameServerProcess {
public:
    // True means the fork worked, not that the program runs: if execl fails, the child exits with
    // 127 and ReadLine finds no output.
    bool Start(const std::string& bin) {
        int out[2];
        if (::pipe(out) != 0) return false;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(bin.c_str(), bin.c_str(), "gameserver", "--port", "0", nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its write end by now; left open, it would keep the pipe from ever
        // reaching end of file after the child exits.
        fd_ = out[0];
        return pid_ > 0;
    }
    // Reads byte by byte so that nothing beyond the newline is consumed and the next call starts
    // on the next line. The time limit applies to each byte; on timeout or end of file the text so
    // far is returned.
    std::string ReadLine() {
        std::string line;
        char c;
        pollfd p{fd_, POLLIN, 0};
        while (::poll(&p, 1, kWaitMillis) == 1 && ::read(fd_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Both members go back to -1, so the destructor may run after an explicit Stop; a second call
    // returns -1.
    int Stop() {
        int status = -1;
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return status;
    }
    ~GameServerProcess() { Stop(); }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
};

}  // namespace

TEST(GameServerCommand, PrintsItsPortAndAnswersALogin) {
    const char* bin = std::getenv("LUMORA_BIN");
    if (!bin || ::access(bin, X_OK) != 0) GTEST_SKIP() << "lumora binary not built";
    GameServerProcess server;
    ASSERT_TRUE(server.Start(bin));
    const std::string first = server.ReadLine();
    const std::string prefix = "gameserver listening on 127.0.0.1:";
    // rfind with position 0 matches at the start of the line and nowhere else.
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
    const int port = std::stoi(first.substr(prefix.size()));

    auto& q = lumora::NetEventQueue::Shared();
    q.Clear();
    lumora::SocketClient::ResetForTest();
    lumora::SocketClient client;
    client.ConnectServer("127.0.0.1", port);
    ASSERT_TRUE(q.WaitForCount(1, std::chrono::milliseconds(kWaitMillis)));
    lumora::ByteBuffer login;
    login.WriteInt(lumora::DemoMsg::Login);
    login.WriteString("bob");
    login.WriteString("secret");
    client.SendMessage(login);
    // None has been taken yet, so the count of three covers the connect event, the login answer
    // and the broadcast.
    ASSERT_TRUE(q.WaitForCount(3, std::chrono::milliseconds(kWaitMillis)));
    lumora::NetEvent e;
    ASSERT_TRUE(q.TryTake(e));
    EXPECT_EQ(e.code, 101);
    ASSERT_TRUE(q.TryTake(e));
    EXPECT_EQ(e.code, lumora::DemoMsg::LoginAnswer);
    EXPECT_EQ(e.buffer->ReadInt(), 0);
    ASSERT_TRUE(q.TryTake(e));
    EXPECT_EQ(e.code, lumora::DemoMsg::Broadcast);
    EXPECT_EQ(server.ReadLine(), "gameserver: login bob as 10001");
    client.OnRemove();
    int status = server.Stop();
    // A process killed by SIGTERM itself would fail WIFEXITED, so the program has to handle the
    // signal and exit with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a signal stops it cleanly";
    q.Clear();
}
