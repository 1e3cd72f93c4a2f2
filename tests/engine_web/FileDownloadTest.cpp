#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>

#include "TestServer.h"
#include "engine/web/FileSink.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebRequestManager.h"

using namespace lumora::engine;
namespace fs = std::filesystem;

namespace {

constexpr size_t kBig = FileSink::kInfoAfterBytes + 64 * 1024;

// Downloads to a file with a validator on every answer: where the resume info of a body stands
// while it streams, when it is cut, and once it is whole.
class DownloadInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumora-download-info-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Sends `size` bytes, holding at `holdAt` until the gate opens, and closes the connection
        // at `cutAt` (0: never).
        auto serve = [this](size_t size, size_t holdAt, size_t cutAt) {
            return [this, size, holdAt, cutAt](const httplib::Request&, httplib::Response& res) {
                res.set_header("ETag", "\"v1\"");
                res.set_content_provider(
                    size, "application/octet-stream",
                    [this, size, holdAt, cutAt](size_t offset, size_t, httplib::DataSink& sink) {
                        if (cutAt > 0 && offset >= cutAt) return false;
                        if (holdAt > 0 && offset == holdAt) gate.Wait();
                        size_t end = std::min(size, offset + 16 * 1024);
                        if (holdAt > offset) end = std::min(end, holdAt);
                        if (cutAt > offset) end = std::min(end, cutAt);
                        const std::string chunk(end - offset, 'b');
                        sink.write(chunk.data(), chunk.size());
                        return true;
                    });
            };
        };
        server.svr.Get("/small", serve(20000, 0, 0));
        server.svr.Get("/small-cut", serve(20000, 0, 8000));
        server.svr.Get("/big-held", serve(kBig, kBig - 16 * 1024, 0));
        server.svr.Get("/small-held", serve(20000, 8192, 0));
        server.svr.Get("/hold-edge", serve(FileSink::kHoldBytes, 0, 0));
        server.svr.Get("/past-hold", serve(FileSink::kHoldBytes + 1, 0, 0));
        server.svr.Get("/counted", [this](const httplib::Request&, httplib::Response& res) {
            ++counted;
            res.set_content(std::string(100, 'c'), "application/octet-stream");
        });
        server.svr.Get("/again", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex);
                range = req.get_header_value("Range");
            }
            res.set_content(std::string(20000, 'b'), "application/octet-stream");
        });
        server.Start();
    }
    void TearDown() override {
        gate.Open();
        web.reset();
        server.Stop();
        fs::remove_all(dir);
    }
    std::string Part() const { return (dir / "f.part~").string(); }
    std::string Part2() const { return (dir / "g.part~").string(); }
    std::string Info() const { return WebRequest::ResumeInfoPath(Part()); }
    std::shared_ptr<WebRequest> Start(const std::string& path) {
        return web->Download(server.Url(path), WebRequest::FileTarget{Part(), "key1", true});
    }
    bool WaitForBytes(const std::shared_ptr<WebRequest>& r, uint64_t n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (r->bytesDownloaded() < n && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return r->bytesDownloaded() >= n;
    }
    std::string Range() {
        std::lock_guard lock(mutex);
        return range;
    }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    std::mutex mutex;
    std::atomic<int> counted{0};
    std::string range;  // of the last /again request
    TestServer server;
    Gate gate;
    std::optional<WebRequestManager> web{std::in_place};
};

}  // namespace

TEST_F(DownloadInfoTest, AWholeBodyLeavesNoInfo) {
    auto r = Start("/small");
    ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); }));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(fs::file_size(Part()), 20000u);
    EXPECT_FALSE(fs::exists(Info()));
}

// A cut small body gets its info at the cut, so the next attempt asks for the rest.
TEST_F(DownloadInfoTest, ACutBodyKeepsItsInfoAndTheNextAttemptAsksForTheRest) {
    auto r = Start("/small-cut");
    ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); }));
    EXPECT_NE(r->error(), "");
    EXPECT_EQ(fs::file_size(Part()), 8000u);
    const std::string info = ReadText(Info());
    EXPECT_NE(info.find("key key1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("etag \"v1\"\n"), std::string::npos) << info;

    auto again = Start("/again");
    ASSERT_TRUE(PumpUntil(*web, [&] { return again->isDone(); }));
    EXPECT_EQ(Range(), "bytes=8000-");
    EXPECT_EQ(again->error(), "");
    EXPECT_FALSE(fs::exists(Info()));
}

// While it streams, a large body has its info on disk (a killed process can resume it); a small
// one, which costs less to fetch again than to describe, has none.
struct Streaming {
    const char* path;
    uint64_t heldAt;
    bool infoWhileHeld;
};

class DownloadInfoStreamingTest : public DownloadInfoTest,
                                  public ::testing::WithParamInterface<Streaming> {};

TEST_P(DownloadInfoStreamingTest, InfoOnDiskWhileStreamingOnlyForALargeBody) {
    const Streaming c = GetParam();
    auto r = Start(c.path);
    ASSERT_TRUE(gate.AwaitWaiting(1));
    ASSERT_TRUE(WaitForBytes(r, c.heldAt));
    EXPECT_EQ(fs::exists(Info()), c.infoWhileHeld);
    gate.Open();
    ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); }));
    EXPECT_EQ(r->error(), "");
    EXPECT_FALSE(fs::exists(Info()));
}

// The target's check runs on the whole body on the transfer thread; its verdict is checked().
TEST_F(DownloadInfoTest, TheCheckSeesTheWholeBodyAndGivesItsVerdict) {
    for (const bool pass : {true, false}) {
        auto target = WebRequest::FileTarget{Part(), "key1", true};
        target.check = [pass](const std::string& path) {
            return ReadText(path) == std::string(20000, 'b') && pass;
        };
        auto r = web->Download(server.Url("/small"), target);
        ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); }));
        EXPECT_TRUE(r->succeeded());
        EXPECT_EQ(r->checked(), pass);
    }
    // A failed transfer is not checked.
    bool ran = false;
    auto target = WebRequest::FileTarget{Part(), "key2", true};
    target.check = [&ran](const std::string&) { return ran = true; };
    auto cut = web->Download(server.Url("/small-cut"), target);
    ASSERT_TRUE(PumpUntil(*web, [&] { return cut->isDone(); }));
    EXPECT_FALSE(cut->succeeded());
    EXPECT_FALSE(cut->checked());
    EXPECT_FALSE(ran);
}

// Records what a body check is shown.
struct SeenBody : WebRequest::BodyCheck {
    std::string seen;
    int restarts = 0;
    void Restart() override {
        seen.clear();
        ++restarts;
    }
    void Add(const char* data, size_t n) override { seen.append(data, n); }
    bool Passed() override { return seen == std::string(20000, 'b'); }
};

// The body check sees the body as the file holds it: a cut body kept for resuming, and the
// whole file once more when the server answers the range with all of it.
TEST_F(DownloadInfoTest, TheBodyCheckSeesWhatTheFileHolds) {
    auto target = WebRequest::FileTarget{Part(), "key1", true};
    auto check = std::make_shared<SeenBody>();
    target.bodyCheck = check;
    auto cut = web->Download(server.Url("/small-cut"), target);
    ASSERT_TRUE(PumpUntil(*web, [&] { return cut->isDone(); }));
    EXPECT_FALSE(cut->checked());
    EXPECT_EQ(check->seen, ReadText(Part()));
    auto again = web->Download(server.Url("/again"), target);
    ASSERT_TRUE(PumpUntil(*web, [&] { return again->isDone(); }));
    EXPECT_EQ(Range(), "bytes=8000-");
    EXPECT_TRUE(again->checked());
    EXPECT_EQ(check->seen, ReadText(Part()));
    EXPECT_GE(check->restarts, 2);
}

// A chained download leaves only once the one before it has passed its check, and is never sent
// after a failed transfer or a failed check.
TEST_F(DownloadInfoTest, AChainedDownloadIsSentOnlyAfterThePreviousPassed) {
    struct Case {
        const char* previous;
        bool passes;
        bool sent;
    };
    for (const Case c : {Case{"/small-held", true, true}, Case{"/small", false, false},
                         Case{"/small-cut", true, false}}) {
        SCOPED_TRACE(c.previous);
        const int before = counted.load();
        fs::remove(Part2());
        auto first = WebRequest::FileTarget{Part(), "key1", false};
        first.check = [pass = c.passes](const std::string&) { return pass; };
        auto previous = web->Download(server.Url(c.previous), first);
        auto chained =
            web->DownloadAfter(previous, server.Url("/counted"), {Part2(), "key2", false});
        if (std::string(c.previous) == "/small-held") {
            ASSERT_TRUE(gate.AwaitWaiting(1));
            EXPECT_EQ(counted.load(), before);  // held: the chained one has not left
            gate.Open();
        }
        ASSERT_TRUE(PumpUntil(*web, [&] { return chained->isDone(); }));
        EXPECT_TRUE(previous->isDone());
        EXPECT_EQ(counted.load() - before, c.sent ? 1 : 0);
        EXPECT_EQ(chained->succeeded(), c.sent);
        if (!c.sent) {
            EXPECT_EQ(chained->error(), "not started: the request it follows failed");
            EXPECT_FALSE(fs::exists(Part2()));
        }
    }
}

// Passes a body of `size` bytes of 'b'; or never, when told to fail.
struct SizedBody : WebRequest::BodyCheck {
    size_t size;
    bool pass;
    size_t seen = 0;
    bool allB = true;
    SizedBody(size_t n, bool p) : size(n), pass(p) {}
    void Restart() override { seen = 0, allB = true; }
    void Add(const char* data, size_t n) override {
        seen += n;
        allB = allB && std::all_of(data, data + n, [](char c) { return c == 'b'; });
    }
    bool Passed() override { return pass && allB && seen == size; }
};

// A body judged as it arrives reaches its file whole, whether it is held until the end or grows
// past what is held.
TEST_F(DownloadInfoTest, AJudgedBodyReachesItsFileWhole) {
    struct Case {
        const char* path;
        size_t size;
    };
    for (const Case c : {Case{"/small", 20000}, Case{"/hold-edge", FileSink::kHoldBytes},
                         Case{"/past-hold", FileSink::kHoldBytes + 1}}) {
        SCOPED_TRACE(c.path);
        auto target = WebRequest::FileTarget{Part(), "key1", true};
        target.bodyCheck = std::make_shared<SizedBody>(c.size, true);
        auto r = web->Download(server.Url(c.path), target);
        ASSERT_TRUE(PumpUntil(*web, [&] { return r->isDone(); }));
        EXPECT_TRUE(r->checked()) << r->error();
        EXPECT_EQ(ReadText(Part()), std::string(c.size, 'b'));
        EXPECT_FALSE(fs::exists(Info()));
    }
}

// A request chained after one into the same file, whose body was still held when the chained
// one started: the first body is in the file before the second opens it, so the file ends with
// the second body alone (or the first, when it failed its check and the second never left).
TEST_F(DownloadInfoTest, AChainedDownloadIntoTheSameFileFindsThePreviousBodyWritten) {
    for (const bool passes : {true, false}) {
        SCOPED_TRACE(passes);
        auto first = WebRequest::FileTarget{Part(), "key1", false};
        first.bodyCheck = std::make_shared<SizedBody>(20000, passes);
        auto previous = web->Download(server.Url("/small"), first);
        auto chained =
            web->DownloadAfter(previous, server.Url("/counted"), {Part(), "key2", false});
        ASSERT_TRUE(PumpUntil(*web, [&] { return chained->isDone() && previous->isDone(); }));
        EXPECT_EQ(chained->succeeded(), passes);
        EXPECT_EQ(ReadText(Part()), passes ? std::string(100, 'c') : std::string(20000, 'b'));
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, DownloadInfoStreamingTest,
                         ::testing::Values(Streaming{"/big-held", kBig - 16 * 1024, true},
                                           Streaming{"/small-held", 8192, false}));
