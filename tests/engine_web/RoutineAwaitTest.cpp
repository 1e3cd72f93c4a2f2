/*
 * Checks that a routine can co_await a web request and that stopping the routine ends the request.
 * Frames run by the engine drain the manager's completions, and that is where a waiting routine
 * gets to continue. Each test scopes the engine inside the server's lifetime, so the client side
 * is gone before the server stops.
 */
#include <gtest/gtest.h>

#include "TestServer.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/web/WebRequestManager.h"

using namespace lumora::engine;

namespace {
// An engine whose routine step sees the web manager's completions, as the player wires it.
struct WebEngine {
    Engine engine;
    WebRequestManager web;
    // The manager takes the engine's console, so the engine must be declared first: it is then
    // built before the manager and destroyed after it. The hook captures this, so the object must
    // stay where it was built.
    explicit WebEngine(WebRequestManager::Options o = {}) : web(&engine.console(), o) {
        engine.AddFrameHook(FramePhase::Update, [this] { web.DrainCompletions(); });
    }
    // Frames until pred holds; between frames it waits for the worker instead of spinning.
    bool RunUntil(const std::function<bool()>& pred) {
        return engine.RunUntil(
            [&] {
                if (pred()) return true;
                web.WaitForCompletion(std::chrono::milliseconds(50));
                return false;
            },
            2000);
    }
};

// The url is taken by value because the routine's frame has to own it across the suspension; out
// and frames are references and must outlive the routine. A failure also fills out, so a caller
// waiting for non-empty text does not hang on an error.
Routine FetchText(Engine& engine, WebRequestManager& web, std::string url, std::string& out,
                  int& frames) {
    auto r = web.Get(std::move(url));
    co_await r;
    frames = static_cast<int>(engine.time().frameCount());
    out = r->error().empty() ? std::string(r->text()) : "error: " + r->error();
}

Routine HoldRequest(WebRequestManager& web, std::string url, bool& resumed) {
    auto r = web.Get(std::move(url));
    co_await r;
    resumed = true;
}
}  // namespace

TEST(WebRoutine, RoutineAwaitsARequestAndResumesWithItsResult) {
    TestServer server;
    server.svr.Get("/config.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<configuration/>", "text/xml");
    });
    server.Start();
    std::string text;
    int frame = -1;
    {
        WebEngine we;
        we.engine.StartCoroutine(
            FetchText(we.engine, we.web, server.Url("/config.xml"), text, frame));
        ASSERT_TRUE(we.RunUntil([&] { return !text.empty(); }));
        EXPECT_GE(frame, 1);  // completions surface in a frame, never inside Get
    }
    EXPECT_EQ(text, "<configuration/>");
}

TEST(WebRoutine, StoppingTheRoutineAbortsItsRequest) {
    TestServer server;
    Gate gate;
    server.svr.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
        gate.Wait();
        res.set_content("late", "text/plain");
    });
    server.svr.Get("/next", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("next", "text/plain");
    });
    server.Start();
    {
        WebRequestManager::Options one;
        // With a single slot, /next can be sent only if stopping the first routine really gave up
        // its request.
        one.maxInFlight = 1;
        WebEngine we(one);
        bool resumed = false;
        Coroutine c = we.engine.StartCoroutine(HoldRequest(we.web, server.Url("/held"), resumed));
        ASSERT_TRUE(gate.AwaitWaiting(1));
        we.engine.StopCoroutine(c);  // frees the routine's frame and with it the request
        std::string text;
        int frame = 0;
        we.engine.StartCoroutine(FetchText(we.engine, we.web, server.Url("/next"), text, frame));
        ASSERT_TRUE(we.RunUntil([&] { return !text.empty(); }));  // the only slot came free
        EXPECT_EQ(text, "next");
        EXPECT_FALSE(resumed);
    }
    // Lets the held handler return; the server's destructor joins its thread and would otherwise
    // wait on it.
    gate.Open();
}
