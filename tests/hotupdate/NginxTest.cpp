/*
 * Repeats the first-run update with a real nginx process serving the published tree in place of
 * the fixture's content server. The Nginx class writes a private configuration, forks the server
 * and waits for its port; its destructor shuts it down and reaps it. The server has to start
 * before anything is published, because its port is part of the base URL written into the content.
 * After the hand-over the test checks the installed files, then stops nginx and reads its access
 * log to see what was fetched.
 */
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "HotUpdateFixture.h"

namespace hu {
namespace {

// An absolute path, since execl does not search PATH; the test probes the same path to decide
// whether to skip.
const char* kNginx = "/usr/sbin/nginx";

int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 from the zeroed struct, so bind lets the kernel pick a free one and
    // getsockname reads it back. The socket is closed again because nginx has to bind the port
    // itself.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

bool Accepting(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// nginx on a free loopback port with its own configuration and prefix, serving one folder.
class Nginx {
public:
    // The document root may still be missing here, as it is in the test below. The wait at the end
    // lasts at most about 500 * 10 ms = 5 seconds and reports nothing if it runs out, so callers
    // check running().
    Nginx(const fs::path& prefix, const fs::path& docRoot) : m_port(FreePort()) {
        fs::create_directories(prefix / "logs");
        const std::string p = prefix.string();
        // As root the workers would run as nobody, who cannot read the private temp folders.
        std::string conf =
            std::string(::geteuid() == 0 ? "user root;\n" : "") +
            "worker_processes 1;\ndaemon off;\npid " + p + "/nginx.pid;\nerror_log " + p +
            "/logs/error.log;\nevents { worker_connections 64; }\nhttp {\n  access_log " + p +
            "/logs/access.log;\n";
        // The built-in locations of these folders may not be writable for an ordinary user, so
        // each is moved below the prefix.
        for (const char* t : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
            conf += std::string("  ") + t + "_temp_path " + p + "/" + t + ";\n";
        conf += "  default_type application/octet-stream;\n  server { listen 127.0.0.1:" +
                std::to_string(m_port) + "; root " + docRoot.string() + "; }\n}\n";
        tools::WriteText(prefix / "nginx.conf", conf);
        // With "daemon off" nginx does not detach, so this pid stays that of the master process
        // which the destructor signals and waits for.
        m_pid = ::fork();
        // If execl fails, the child leaves through _exit, which skips the exit handlers and
        // buffered output copied from the test process.
        if (m_pid == 0) {
            const std::string c = (prefix / "nginx.conf").string(), e = p + "/logs/error.log";
            ::execl(kNginx, kNginx, "-p", p.c_str(), "-c", c.c_str(), "-e", e.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // A separate process: wait (bounded) until it accepts connections.
        for (int i = 0; i < 500 && !Accepting(m_port); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~Nginx() {
        // A failed fork leaves m_pid at -1, and kill(-1) would signal every process the user may
        // signal. SIGQUIT lets nginx finish open requests, and waitpid returns once it has ended.
        if (m_pid > 0) {
            ::kill(m_pid, SIGQUIT);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    bool running() const { return m_pid > 0 && Accepting(m_port); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_port;
    pid_t m_pid = -1;
};

TEST_F(HotUpdateTest, FirstRunAgainstNginxServingThePublishedTree) {
    if (::access(kNginx, X_OK) != 0) GTEST_SKIP() << "nginx is not installed";
    // Held by pointer so that the test can stop nginx midway and read a finished log.
    auto nginxHolder = std::make_unique<Nginx>(root / "nginx", root / "out-server/server");
    Nginx& nginx = *nginxHolder;
    ASSERT_TRUE(nginx.running()) << ReadText(root / "nginx/logs/error.log");

    Source installed;
    installed.hall = {{"lua/game.txt", "print('v1')"}, {"same.txt", "same"}};
    installed.games = {{"FishInfo", {{"fish/fish.txt", "fish v1"}}}};
    Source served = installed;
    served.hall["lua/game.txt"] = "print('v2')";
    served.hall["new/added.txt"] = "added";
    tools::Publisher::Options o;
    // The fixture's Publish would put the content server's address here, so its steps are repeated
    // with the address of nginx.
    o.baseUrl = nginx.url();
    WriteSource(root / "src-install", installed);
    tools::Publisher::Publish(root / "src-install", root / "out-install", o);
    WriteSource(root / "src-server", served);
    tools::Publisher::Publish(root / "src-server", root / "out-server", o);
    fs::remove_all(root / "install");
    fs::copy(root / "out-install/install", root / "install", fs::copy_options::recursive);

    engine->prefs().SetInt("isFistEnterGame", 1);
    CreateGameManager();
    ASSERT_TRUE(PumpUntilHandOver());
    const std::string data = DataPath();
    EXPECT_EQ(ReadText(data + "lua/game.txt"), "print('v2')");
    EXPECT_EQ(ReadText(data + "new/added.txt"), "added");
    EXPECT_EQ(ReadText(data + "same.txt"), "same");
    EXPECT_EQ(ReadText(data + "fish/fish.txt"), "fish v1");
    // Two files are fetched: lua/game.txt differs and new/added.txt is absent from the
    // installation, while same.txt matches.
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE_FileCount), std::vector<std::string>{"2"});
    EXPECT_EQ(FunnelPoints(), (std::vector<std::string>{"2", "12", "13", "14", "17"}));
    nginxHolder.reset();  // stopped: its access log is complete
    const std::string access = ReadText(root / "nginx/logs/access.log");
    EXPECT_NE(access.find("GET /AssetBundleInfo/new/added.txt"), std::string::npos);
    EXPECT_EQ(access.find("GET /AssetBundleInfo/same.txt"), std::string::npos);
}

}  // namespace
}  // namespace hu
