/*
 * Runs the web request manager against a local HTTP server and checks results, failures, ordering,
 * aborts and callbacks. A request is worked on by the manager's worker, but its outcome becomes
 * visible on the test's thread when DrainCompletions runs, which PumpUntil does in a loop.
 * Handlers parked in the gate stand in for a slow server, so tests can inspect a request in
 * mid-flight without relying on sleeps. Tests that need one slot or a shorter lifetime build their
 * own manager instead of using the fixture's.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <set>

#include "TestServer.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebRequestManager.h"

using namespace lumora::engine;

namespace {
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.svr.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        server.svr.Get("/bom", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\xEF\xBB\xBFtext", "text/plain");
        });
        server.svr.Get("/gone", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>missing</html>", "text/html");
        });
        server.svr.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Announces 1000 bytes but delivers 500: the first call sends half, and the second, at
            // offset 500, returns false. The client has a 200 status by then, yet an incomplete
            // body.
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0)
                                             return false;  // drop the connection mid-body
                                         std::string half(500, 'x');
                                         sink.write(half.data(), half.size());
                                         return true;
                                     });
        });
        server.svr.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // The provider is called twice, at offsets 0 and 1000, and the second call waits in
            // the gate. A client can therefore count exactly 1000 of 2000 bytes until the gate
            // opens.
            res.set_content_provider(2000, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 1000) gate.Wait();  // half sent, then hold
                                         std::string part(1000, 's');
                                         sink.write(part.data(), part.size());
                                         return true;
                                     });
        });
        server.svr.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            gate.Wait();
            res.set_content("released", "text/plain");
        });
        server.svr.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server.svr.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello");
        });
        server.svr.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            for (const char* k : {"pointType", "imei", "value"})
                out += std::string(k) + "=" + req.get_param_value(k) + "|";
            res.set_content(out, "text/plain");
        });
        server.Start();
    }
    void TearDown() override {
        // The gate opens first because a handler still waiting in it would keep Stop from joining
        // the server thread.
        gate.Open();
        web.reset();  // closes the kept-alive connections, so the server stops at once
        server.Stop();
    }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. On a timeout the
    // failure is recorded and the unfinished request is still returned.
    std::shared_ptr<WebRequest> Fetch(const std::string& path) {
        auto r = web->Get(server.Url(path));
        EXPECT_TRUE(PumpUntil(*web, [&] { return r->isDone(); })) << path;
        return r;
    }

    TestServer server;
    Gate gate;
    // Optional so that TearDown can destroy the manager before it stops the server.
    std::optional<WebRequestManager> web{std::in_place};
};

// Finds a port that refuses connections: binding to port 0 lets the system pick a free one,
// getsockname reads back which, and closing the socket leaves it without a listener. The result is
// in host byte order, ready to print into a URL.
int RefusedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);  // nobody listens there any more
    return ntohs(a.sin_port);
}
}  // namespace

TEST_F(WebRequestTest, OkGivesBytesTextAndCounts) {
    auto r = Fetch("/hello");
    EXPECT_EQ(r->error(), "");
    EXPECT_TRUE(r->succeeded());
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "hello world");
    EXPECT_EQ(r->bytes().size(), 11u);
    EXPECT_EQ(r->bytesDownloaded(), 11u);
    EXPECT_EQ(r->progress(), 1.f);
    // Asked for in lower case, although the server sends Content-Type, so the lookup must ignore
    // case.
    EXPECT_EQ(r->GetResponseHeader("content-type"), "text/plain");
    EXPECT_EQ(web->pendingCount(), 0u);
}

// The body is a three-byte UTF-8 mark plus four letters: bytes() reports 7, while text() starts
// after the mark.
TEST_F(WebRequestTest, TextSkipsAByteOrderMarkButBytesKeepIt) {
    auto r = Fetch("/bom");
    EXPECT_EQ(r->text(), "text");
    EXPECT_EQ(r->bytes().size(), 7u);
}

// An empty expected piece matches any message, so those rows rely on the separate check that the
// error is not empty. The text "onnect" leaves out the first letter to match either case. The code
// is the last status received, even when the request failed afterwards: 200 for the cut body, 302
// for the refused redirect, and 0 when no HTTP answer came.
TEST_F(WebRequestTest, FailuresCarryTheirTextAndNoBytes) {
    struct Case {
        std::string url;
        std::string error;  // exact, or a piece of it when partial
        bool exact;
        long code;
    } cases[] = {
        {server.Url("/gone"), "404 Not Found", true, 404},
        {server.Url("/cut"), "", false, 200},
        {"http://127.0.0.1:" + std::to_string(RefusedPort()) + "/x", "onnect", false, 0},
        {server.Url("/redirect-file"), "", false, 302},  // never follows a server to local files
        {"ftp://127.0.0.1/x", "", false, 0},
        {"not a url", "", false, 0},
    };
    for (auto& c : cases) {
        auto r = web->Get(c.url);
        ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); })) << c.url;
        EXPECT_FALSE(r->error().empty()) << c.url;
        if (c.exact)
            EXPECT_EQ(r->error(), c.error) << c.url;
        else
            EXPECT_NE(r->error().find(c.error), std::string::npos) << c.url << ": " << r->error();
        EXPECT_TRUE(r->bytes().empty()) << c.url;
        EXPECT_TRUE(r->text().empty()) << c.url;
        EXPECT_EQ(r->responseCode(), c.code) << c.url;
        EXPECT_FALSE(r->succeeded());
    }
}

TEST_F(WebRequestTest, PathsWithSpacesAndChineseAreSentEscaped) {
    server.svr.Get(R"(/files/(.*))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("got " + req.matches[1].str(), "text/plain");
    });
    auto r = Fetch("/files/sub dir/中文.txt");
    EXPECT_EQ(r->error(), "");
    // The server matches the decoded path, so getting the original name back shows that the
    // escaping on the way out was correct.
    EXPECT_EQ(r->text(), "got sub dir/中文.txt");
    EXPECT_EQ(r->url(), server.Url("/files/sub dir/中文.txt"));  // the caller's text, unchanged
}

TEST_F(WebRequestTest, RedirectsAreFollowed) {
    auto r = Fetch("/redirect");
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "hello world");
}

TEST_F(WebRequestTest, SlowServerShowsProgressAndCompletesOnlyThroughTheDrain) {
    auto r = web->Get(server.Url("/slow"));
    ASSERT_TRUE(gate.AwaitWaiting(1));
    // The first half is on its way; the worker counts it while the request stays unfinished.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls without draining, which shows that the byte count moves while the worker receives,
    // unlike isDone() and bytes(), which wait for the drain.
    while (r->bytesDownloaded() < 1000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(r->bytesDownloaded(), 1000u);
    web->DrainCompletions();
    EXPECT_FALSE(r->isDone());
    // 1000 of the announced 2000 bytes have arrived.
    EXPECT_FLOAT_EQ(r->progress(), 0.5f);
    EXPECT_TRUE(r->bytes().empty());  // nothing visible before completion
    gate.Open();
    ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); }));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->bytes().size(), 2000u);
}

TEST_F(WebRequestTest, FinishedRequestWaitsForTheMainThread) {
    auto r = web->Get(server.Url("/hello"));
    // Waiting reports that something has finished but does not hand it over; isDone() changes in
    // the drain below, which returns how many requests it completed.
    ASSERT_TRUE(web->WaitForCompletion(std::chrono::seconds(20)));
    EXPECT_FALSE(r->isDone());  // finished on the worker, not yet observed
    EXPECT_EQ(web->DrainCompletions(), 1u);
    EXPECT_TRUE(r->isDone());
}

TEST_F(WebRequestTest, FormPostRoundTrip) {
    WWWForm form;
    form.AddField("pointType", "12");
    // Holds the characters that would split or alter a form body if sent raw: a space, an
    // ampersand, an equals sign and a non-ASCII character.
    form.AddField("imei", "a b&c=d/中文");
    form.AddField("value", 1);
    auto r = web->Post(server.Url("/form"), form, ThreadPriority::High);
    ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); }));
    EXPECT_TRUE(r->isPost());
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "pointType=12|imei=a b&c=d/中文|value=1|");
}

// Each client connection has its own remote port, so the set's size is the number of connections
// used for the 200 requests. Handlers run on several server threads, hence the mutex.
TEST_F(WebRequestTest, TwoHundredInFlightOnAFewReusedConnections) {
    std::mutex mu;
    std::set<int> ports;
    server.svr.Get(R"(/n/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(mu);
            ports.insert(req.remote_port);
        }
        res.set_content("body " + req.matches[1].str(), "text/plain");
    });
    std::vector<std::shared_ptr<WebRequest>> rs;
    for (int i = 0; i < 200; ++i) rs.push_back(web->Get(server.Url("/n/" + std::to_string(i))));
    // All 200 still count as pending, even if some have already finished on the worker, because
    // nothing has been drained yet.
    EXPECT_EQ(web->pendingCount(), 200u);
    ASSERT_TRUE(PumpUntil(*web, [&] {
        for (auto& r : rs)
            if (!r->isDone()) return false;
        return true;
    }));
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(rs[i]->error(), "") << i;
        EXPECT_EQ(rs[i]->text(), "body " + std::to_string(i));
    }
    std::lock_guard lock(mu);
    EXPECT_LE(ports.size(), static_cast<size_t>(web->options().maxHostConnections));
}

// The blocker fills the single slot, so the other four requests queue up and their order is
// decided by priority. Equal priorities keep the order in which they were queued: raised was
// created after high and runs second. Without the raise from BelowNormal it would have come after
// normal.
TEST_F(WebRequestTest, HigherPriorityStartsFirst) {
    WebRequestManager::Options opt;
    opt.maxInFlight = 1;
    WebRequestManager one(nullptr, opt);
    std::mutex mu;
    std::vector<std::string> order;
    server.svr.Get(R"(/p/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mu);
        order.push_back(req.matches[1].str());
        res.set_content("ok", "text/plain");
    });
    auto blocker = one.Get(server.Url("/held"));
    ASSERT_TRUE(gate.AwaitWaiting(1));
    auto low = one.Get(server.Url("/p/low"), ThreadPriority::Low);
    auto normal = one.Get(server.Url("/p/normal"));
    auto high = one.Get(server.Url("/p/high"), ThreadPriority::High);
    auto raised = one.Get(server.Url("/p/raised"), ThreadPriority::BelowNormal);
    raised->setPriority(ThreadPriority::High);  // before it starts: still counts
    gate.Open();
    ASSERT_TRUE(PumpUntil(one, [&] {
        return low->isDone() && normal->isDone() && high->isDone() && raised->isDone();
    }));
    std::lock_guard lock(mu);
    EXPECT_EQ(order, (std::vector<std::string>{"high", "raised", "normal", "low"}));
}

// The gate is still shut when the request ends, so the end comes from the abort and not from an
// answer. Even an aborted request becomes done through the pump.
TEST_F(WebRequestTest, AbortEndsARunningRequest) {
    auto r = web->Get(server.Url("/held"));
    ASSERT_TRUE(gate.AwaitWaiting(1));
    r->Abort();
    ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); }));
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_TRUE(r->bytes().empty());
}

TEST_F(WebRequestTest, DroppingTheLastHandleAbortsAndFreesTheSlot) {
    WebRequestManager::Options opt;
    opt.maxInFlight = 1;
    WebRequestManager one(nullptr, opt);
    auto held = one.Get(server.Url("/held"));
    ASSERT_TRUE(gate.AwaitWaiting(1));
    std::weak_ptr<WebRequest> watch = held;
    held.reset();  // the routine that waited on it is gone
    // Expiring at once proves that the manager keeps no owning reference to a running request; the
    // caller's handle alone keeps it alive.
    EXPECT_TRUE(watch.expired());
    auto next = one.Get(server.Url("/hello"));  // needs the only slot, while the gate stays shut
    ASSERT_TRUE(PumpUntil(one, [&] { return next->isDone(); }));
    EXPECT_EQ(next->text(), "hello world");
}

// No drain runs here: the manager's destructor itself must mark the request done with the abort
// error. The handle outlives the manager and can still be read.
TEST_F(WebRequestTest, ManagerGoingAwayAbortsWhatIsLeft) {
    std::shared_ptr<WebRequest> r;
    {
        WebRequestManager local;
        r = local.Get(server.Url("/held"));
        ASSERT_TRUE(gate.AwaitWaiting(1));
    }
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Request aborted");
    r->Abort();  // harmless once done
}

TEST_F(WebRequestTest, CompletionCallbackRunsInTheDrain) {
    int calls = 0;
    std::thread::id where;
    auto r = web->Get(server.Url("/hello"));
    // Setting the callback after Get misses nothing, even if the worker has already finished,
    // because completion is announced in a later drain on this thread.
    r->SetCompletionCallback([&](WebRequest& done) {
        ++calls;
        where = std::this_thread::get_id();
        EXPECT_EQ(done.text(), "hello world");
        web->DrainCompletions();  // re-entering is harmless
    });
    ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); }));
    // Still one call, although the callback drained again from inside the drain that was running
    // it.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    r->SetCompletionCallback([&](WebRequest&) { ++calls; });  // already done: at once
    EXPECT_EQ(calls, 2);
}

// Form encoding writes a space as a plus sign, so a real plus must become %2B, just as = and &
// become %3D and %26 to keep fields apart. Non-ASCII text is escaped byte by byte as UTF-8, and an
// empty form encodes to an empty string.
TEST(WWWForm, EncodesFieldsInOrder) {
    WWWForm f;
    f.AddField("a b", "x+y=z&");
    f.AddField("n", 42);
    f.AddField("u", "中");
    EXPECT_EQ(f.Encode(), "a+b=x%2By%3Dz%26&n=42&u=%E4%B8%AD");
    EXPECT_EQ(WWWForm().Encode(), "");
}
