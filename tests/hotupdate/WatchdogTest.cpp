/*
 * Runs the game manager against a local server that never answers and checks the watchdog that
 * counts how long a download has hung. A test writes a system file pointing at that server,
 * creates the manager and then steps the engine by hand, so the 60 seconds are simulated frame
 * time and pass quickly. Setting the manager's counters directly brings a test straight to a late
 * firing. The last test leaves the watchdog aside and posts funnel points to a small recording
 * HTTP server.
 */
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "HotUpdateFixture.h"

namespace hu {
namespace {

// A loopback server that accepts connections and never answers: a stalled content server.
class StallServer {
public:
    StallServer() {
        // The zeroed address leaves the port at 0, so the kernel picks a free one and getsockname
        // reads it back. Listening starts before the thread does, so a client can connect as soon
        // as the constructor returns.
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        ::listen(m_fd, 16);
        m_thread = std::thread([this] {
            while (!m_stop) {
                pollfd p{m_fd, POLLIN, 0};
                // The 50 ms limit lets the loop look at m_stop again. A plain blocking accept
                // could keep the destructor waiting in join.
                if (::poll(&p, 1, 50) <= 0) continue;
                int c = ::accept(m_fd, nullptr, nullptr);
                if (c < 0) continue;
                std::lock_guard lock(m_mutex);
                // The descriptor is kept open and is never read or answered. Closing it here would
                // end the request with an error instead of leaving it hanging.
                m_clients.push_back(c);
                m_cv.notify_all();
            }
        });
    }
    ~StallServer() {
        m_stop = true;
        // The thread has to end before the descriptors are closed, since it polls m_fd and appends
        // to m_clients. After the join the list can be walked without the lock.
        m_thread.join();
        for (int c : m_clients) ::close(c);
        ::close(m_fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // Waits (bounded) until n connections have arrived.
    bool WaitFor(size_t n) {
        std::unique_lock lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_clients.size() >= n; });
    }
    size_t count() {
        std::lock_guard lock(m_mutex);
        return m_clients.size();
    }

private:
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<int> m_clients;
};

// Writes three fixed lines and then the same address six times, encoded by the Scrambler, so an
// index from 0 to 5 into the addresses leads to the same server.
void WriteSystemFile(const fs::path& install, const std::string& url) {
    std::string text = "1001\nv1.0.0\nr7\n";
    for (int i = 0; i < 6; ++i) text += url + "\n";
    std::vector<uint8_t> plain(text.begin(), text.end());
    tools::WriteFile(install / "StreamingAssets/sysConfig.vxb", Scrambler::byteEncoding(plain));
}

TEST_F(HotUpdateTest, SixtyStalledSecondsRestartTheChainFromTheConfigurationFetch) {
    StallServer stall;
    WriteSystemFile(root / "install", stall.url() + "WebConfig.xml");
    CreateGameManager();
    // Frames go on while requests hang; each waits a little for a completion.
    auto stepUntil = [&](size_t n) {
        // At most 200 steps of 0.02 s, which is 4 s of game time, so the loop alone stays far
        // below the 60 s limit.
        for (int i = 0; i < 200 && stall.count() < n; ++i) {
            engine->Step(0.02f);
            engine->web().WaitForCompletion(std::chrono::milliseconds(20));
        }
        return stall.count() >= n;
    };
    ASSERT_TRUE(stepUntil(1));
    // The steps above may already have added to the elapsed time, so the measured stretch starts
    // from zero.
    gm->curDownlastTimes = 0;
    // 60 s of physics steps with the request hanging: nothing yet.
    engine->RunFrames(3000, 0.02f);
    EXPECT_FALSE(LoggedStart("======下载超时失败"));
    // The 3000 steps come to about 60 s; five more add 0.1 s and carry the total past the limit.
    engine->RunFrames(5, 0.02f);
    EXPECT_TRUE(Logged("======下载超时失败===============:1"));
    EXPECT_EQ(gm->threadDownFailTime, 1);
    EXPECT_LT(gm->curDownlastTimes, 1.f);
    EXPECT_TRUE(gm->fetchHandle.valid());
    EXPECT_TRUE(stepUntil(2));  // the fetch asked again
}

TEST_F(HotUpdateTest, TheSeventhFiringShowsTheTimeoutAndOneStepLaterANewCycleStarts) {
    StallServer stall;
    WriteSystemFile(root / "install", stall.url() + "WebConfig.xml");
    engine->prefs().SetInt("isFistEnterGame", 1);
    CreateGameManager();
    engine->Step(0.02f);
    // Six firings already counted make the next one the seventh, and 60.5 s is past the limit, so
    // a single step triggers it.
    gm->threadDownFailTime = 6;
    gm->ConfigUrlIndex = 4;
    gm->curDownlastTimes = 60.5f;
    engine->Step(0.02f);
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE), std::vector<std::string>{"DownLoad TimeOut"});
    EXPECT_EQ(
        view->Named(NotiConst::UPDATE_TIPS),
        std::vector<std::string>{
            "Failed to obtain resources, please check the network connection and login again."});
    // The seventh firing puts both counters back to 0 and leaves no fetch running, unlike the
    // first, after which a fetch is under way.
    EXPECT_EQ(gm->threadDownFailTime, 0);
    EXPECT_EQ(gm->ConfigUrlIndex, 0);
    EXPECT_FALSE(gm->fetchHandle.valid());
    EXPECT_EQ(FunnelPoints().back(), "16");
    // One step of 0.02 s is enough for the next firing, numbered 1 again, with no further 60 s
    // wait.
    engine->Step(0.02f);
    EXPECT_TRUE(Logged("======下载超时失败===============:1"));
    EXPECT_EQ(gm->threadDownFailTime, 1);
    EXPECT_TRUE(gm->fetchHandle.valid());
}

TEST_F(HotUpdateTest, TheWatchdogRestsOnceLuaRunsOrTheNewVersionPromptIsUp) {
    WriteSystemFile(root / "install", base + "none.xml");
    CreateGameManager();
    engine->Step(0.02f);
    // 100 is well past the limit, so a working watchdog would fire or add the step's 0.02 s. An
    // unchanged value shows that the count itself stands still. The two conditions are tried one
    // at a time, hence the flag is cleared before initialize is set.
    gm->curDownlastTimes = 100;
    AppConst::isNeedToDown = true;
    engine->Step(0.02f);
    EXPECT_EQ(gm->curDownlastTimes, 100);
    AppConst::isNeedToDown = false;
    gm->initialize = true;
    engine->Step(0.02f);
    EXPECT_EQ(gm->curDownlastTimes, 100);
}

TEST_F(HotUpdateTest, FunnelPointsArePostedAsForms) {
    httplib::Server record;
    std::mutex m;
    std::vector<std::string> bodies;
    record.Post("/login/service/game/record.json", [&](const httplib::Request& req,
                                                       httplib::Response& res) {
        // The handler runs on a server thread while the test reads the list, so both sides take
        // the mutex.
        std::lock_guard lock(m);
        bodies.push_back(req.get_param_value("pointType") + "|" + req.get_param_value("imei") +
                         "|" + req.get_param_value("value") + "|" +
                         req.get_header_value("Content-Type"));
        res.set_content("{}", "application/json");
    });
    record.set_keep_alive_max_count(1);  // so that stop() need not wait out a kept-alive connection
    int port = record.bind_to_any_port("127.0.0.1");
    std::thread t([&] { record.listen_after_bind(); });
    EffectPoint::url =
        "http://127.0.0.1:" + std::to_string(port) + "/login/service/game/record.json";
    auto reporter = engine::GameObject::Create("Reporter", *engine)->AddComponent<EffectPoint>();
    reporter->SendEffectPoint(*engine, "13", "x y");
    EffectPoint::Instance()->SendEffectPoint(*engine, "14", "");
    ASSERT_TRUE(Pump(
        [&] {
            std::lock_guard lock(m);
            return bodies.size() == 2;
        },
        200));
    // listen_after_bind returns only once the server is stopped, so the join has to come second.
    record.stop();
    t.join();
    // The two requests may arrive in either order; sorting puts the body starting with 13 first.
    std::sort(bodies.begin(), bodies.end());
    const std::string imei = Util::GetEquipmentCode(*engine);
    EXPECT_EQ(bodies[0], "13|" + imei + "|x y|application/x-www-form-urlencoded");
    EXPECT_EQ(bodies[1], "14|" + imei + "||application/x-www-form-urlencoded");
}

}  // namespace
}  // namespace hu
