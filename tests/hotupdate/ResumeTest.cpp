#include <sstream>

#include "HotUpdateFixture.h"

namespace hu {
namespace {

constexpr size_t kBigSize = 300 * 1024;
const std::string kBig = "lua/big.txt";

std::string BigText(char seed) {
    std::string s(kBigSize, ' ');
    uint32_t x = static_cast<uint8_t>(seed) * 2654435761u + 1;
    for (auto& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>('a' + (x >> 16) % 26);
    }
    return s;
}

Source Hall(char seed) {
    Source s;
    s.hall["lua/a.txt"] = "small";
    s.hall[kBig] = BigText(seed);
    return s;
}

// How the server answers the retry of a download it cut at half the first time.
enum class Mode { Ranges, IgnoresRanges, BadContentRange, NoValidators, CorruptHead };

struct Case {
    const char* name;
    Mode mode;
    int retryStatus;     // of the big file's last request
    bool wholeOnRetry;   // the retry transferred the whole file
    const char* logged;  // a console line starting so, or ""
};

class ResumeTest : public HotUpdateTest, public ::testing::WithParamInterface<Case> {
protected:
    // The same port with other options, so the published URLs stay valid.
    void Reserve(tools::ContentServer::Options o) {
        const int port = server->port();
        // The engine's kept-alive connections would hold the server's stop for seconds.
        host.reset();
        gm.reset();
        engine::Debug::console().Unsubscribe(logSub);
        engine.reset();
        shell->Replace(profile);  // the static records and the recorded points stay
        engine = shell->EngineHandle();
        ListenToUpdateMessages();
        server->Stop();
        logSub = engine::Debug::console().Subscribe(
            [this](const std::string& line, const std::string&, engine::LogType) {
                std::lock_guard lock(logMutex);
                logs.push_back(line);
            });
        engine::Debug::console().SetPrintEnabled(false);
        o.port = port;
        o.log = ServerOptions().log;
        server = std::make_unique<tools::ContentServer>(root / "server", o);
        server->Start();
    }
    void Start() {
        host.reset();
        gm.reset();
        handOvers = 0;
        view->entries.clear();
        CreateGameManager();
    }
    // v1 installed and up to date; v2 served, its big file cut at half once.
    void Prepare(tools::ContentServer::Options o) {
        Publish(Hall('1'), Hall('1'));
        Start();
        ASSERT_TRUE(PumpUntilHandOver());
        tools::Publisher::Options po;
        po.baseUrl = base;
        WriteSource(root / "src-v2", Hall('2'));
        tools::Publisher::Publish(root / "src-v2", root / "out-v2", po);
        ServeTree(root / "out-v2/server");
        o.cutPercent = 50;
        o.cutPath = "/AssetBundleInfo/" + kBig;
        o.cutCount = 1;
        Reserve(o);
        Start();
        ASSERT_TRUE(Pump([&] { return view->Count(NotiConst::UPDATE_TIPS) > 0; }));
        ASSERT_EQ(handOvers, 0);
    }
    bool LoggedContaining(const std::string& text) {
        std::lock_guard lock(logMutex);
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::string Part() const { return DataPath() + GenerationSwitch::kStaging + kBig + ".part~"; }
    // The server's log lines for the big file, in order.
    std::vector<std::string> BigRequests() {
        std::lock_guard lock(requestMutex);
        std::vector<std::string> out;
        for (auto& r : requests)
            if (r.find("/AssetBundleInfo/" + kBig + " ") != std::string::npos) out.push_back(r);
        return out;
    }
    static size_t BytesOf(const std::string& line) {
        // "GET /path STATUS BYTES ..."
        std::istringstream in(line);
        std::string method, path;
        int status = 0;
        size_t bytes = 0;
        in >> method >> path >> status >> bytes;
        return bytes;
    }
    static int StatusOf(const std::string& line) {
        std::istringstream in(line);
        std::string method, path;
        int status = 0;
        in >> method >> path >> status;
        return status;
    }
};

TEST_P(ResumeTest, ACutDownloadEndsVerifiedWhateverTheServerDoesWithTheRange) {
    const Case c = GetParam();
    tools::ContentServer::Options o;
    o.validators = c.mode != Mode::NoValidators;
    o.ranges = c.mode != Mode::IgnoresRanges;
    o.badContentRange = c.mode == Mode::BadContentRange;
    Prepare(o);
    // The cut body stays for the next attempt (without validators it cannot be resumed).
    if (c.mode == Mode::NoValidators) {
        EXPECT_FALSE(fs::exists(Part()));
    } else {
        ASSERT_TRUE(fs::exists(Part()));
        EXPECT_EQ(fs::file_size(Part()), kBigSize / 2);
        EXPECT_EQ(ReadText(DataPath() + kBig), BigText('1')) << "the old file stays until then";
    }
    if (c.mode == Mode::CorruptHead) {
        std::string head = ReadText(Part());
        head[10] = head[10] == 'a' ? 'b' : 'a';
        tools::WriteText(Part(), head);
    }

    gm->ClickTipBtnReloadSource();
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_EQ(ReadText(DataPath() + kBig), BigText('2'));
    EXPECT_FALSE(fs::exists(Part()));
    EXPECT_FALSE(fs::exists(Part() + ".info"));
    // The counters are the chain's: the whole file counts, however much of it came this time.
    EXPECT_EQ(view->Named(NotiConst::UPDATE_MESSAGE_FileSize).back(), std::to_string(kBigSize));

    const auto lines = BigRequests();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(StatusOf(lines.back()), c.retryStatus) << lines.back();
    size_t retried = 0;
    for (size_t i = 1; i < lines.size(); ++i) retried += BytesOf(lines[i]);
    if (c.wholeOnRetry) {
        EXPECT_GE(retried, kBigSize);
    } else {
        EXPECT_EQ(retried, kBigSize - kBigSize / 2);
    }
    if (*c.logged) {
        EXPECT_TRUE(LoggedContaining(c.logged)) << c.logged;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servers, ResumeTest,
    ::testing::Values(Case{"Ranges", Mode::Ranges, 206, false, "resumed from byte 153600"},
                      Case{"IgnoresRanges", Mode::IgnoresRanges, 200, true,
                           "the server sent the whole file instead of the rest from byte 153600"},
                      Case{"BadContentRange", Mode::BadContentRange, 200, true,
                           "bad Content-Range"},
                      Case{"NoValidators", Mode::NoValidators, 200, true, ""},
                      Case{"CorruptHead", Mode::CorruptHead, 200, true,
                           "resumed download does not match its list entry"}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

class ResumeChangeTest : public ResumeTest {};

// The server's file changed between the cut and the retry: If-Range sends it whole.
TEST_F(ResumeChangeTest, AFileChangedOnTheServerIsFetchedWhole) {
    Prepare({});
    ASSERT_TRUE(fs::exists(Part()));
    tools::Publisher::Options po;
    po.baseUrl = base;
    WriteSource(root / "src-v3", Hall('3'));
    tools::Publisher::Publish(root / "src-v3", root / "out-v3", po);
    ServeTree(root / "out-v3/server");
    gm->ClickTipBtnReloadSource();
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_EQ(ReadText(DataPath() + kBig), BigText('3'));
    EXPECT_EQ(StatusOf(BigRequests().back()), 200);
}

// With resume off the cut body is not kept and the retry starts over.
TEST_F(ResumeChangeTest, ResumeOffStartsOver) {
    Publish(Hall('1'), Hall('2'));
    tools::ContentServer::Options o;
    o.cutPercent = 50;
    o.cutPath = "/AssetBundleInfo/" + kBig;
    Reserve(o);
    Start();
    gm->settings.resume = false;
    ASSERT_TRUE(Pump([&] { return view->Count(NotiConst::UPDATE_TIPS) > 0; }));
    EXPECT_FALSE(fs::exists(Part()));
    gm->ClickTipBtnReloadSource();
    ASSERT_TRUE(PumpUntilHandOver());
    EXPECT_EQ(ReadText(DataPath() + kBig), BigText('2'));
    EXPECT_EQ(StatusOf(BigRequests().back()), 200);
}

}  // namespace
}  // namespace hu
