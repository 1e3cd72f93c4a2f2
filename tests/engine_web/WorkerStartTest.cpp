#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestServer.h"
#include "engine/web/WebRequestManager.h"

using namespace lumora::engine;

// The player starts the request thread before its first request: a second start is no second
// thread, requests then run as before, and a manager whose thread never got work goes away.
TEST(WorkerStart, StartedBeforeTheFirstRequest) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("lumora-worker-" + std::to_string(getpid()) + ".txt"))
                                 .string();
    std::ofstream(file) << "sysConfig";
    {
        WebRequestManager idle;
        idle.StartWorker();
    }
    WebRequestManager web;
    web.StartWorker();
    web.StartWorker();
    EXPECT_EQ(web.pendingCount(), 0u);
    for (int i = 0; i < 2; ++i) {
        auto r = web.Get("file://" + file, ThreadPriority::High);
        ASSERT_TRUE(PumpUntil(web, [&] { return r->isDone(); }));
        EXPECT_EQ(r->error(), "");
        EXPECT_EQ(std::string(r->text()), "sysConfig");
    }
    EXPECT_EQ(web.pendingCount(), 0u);
    std::filesystem::remove(file);
}
