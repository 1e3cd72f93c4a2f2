/*
 * Runs the HTTP content server on the loopback interface and queries it with a real client. A
 * published tree is fetched and compared with its own file list, failures are injected by path and
 * by rate, bad options are refused, and a burst of connections waits in the listen queue. A server
 * gets a folder and options, yields its port from Start or Bind, is queried and then stopped. Log
 * lines pass through a sink into a store guarded by a mutex, which the test empties when it checks
 * them.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

#include "ToolsFixture.h"
#include "content/Md5.h"
#include "tools/ContentServer.h"
#include "tools/FolderList.h"
#include "tools/Publisher.h"

using namespace lumora;
using namespace lumora::tools;
using namespace lumora::tools::test;

namespace {

// The sink captures this object's address, so a Log must outlive the server that holds the sink.
// The tests declare it before the server, which makes it the later one to be destroyed.
struct Log {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::function<void(const std::string&)> sink() {
        return [this](const std::string& l) {
            std::lock_guard lock(mutex);
            lines.push_back(l);
        };
    }
    // Hands over the lines and leaves the list empty under the same lock, so a later call sees
    // just what was logged since.
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }
};

}  // namespace

TEST(ContentServer, ServesAPublishedTreeTheWayTheUpdateReadsIt) {
    TempDir out;
    Publisher::Publish(SampleSource(), out.path());
    Log log;
    ContentServer::Options options;
    options.log = log.sink();
    ContentServer server(out / "server", options);
    int port = server.Start();
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    auto list = client.Get("/AssetBundleInfo/files.txt");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->status, 200);
    auto entries = ResourceList::ParseEntries(list->body);
    // An empty list would let the loop below pass without fetching anything.
    ASSERT_FALSE(entries.empty());
    for (const auto& e : entries) {
        auto r = client.Get(("/AssetBundleInfo/" + e.path).c_str());
        ASSERT_TRUE(r) << e.path;
        ASSERT_EQ(r->status, 200) << e.path;
        EXPECT_EQ(r->body.size(), e.size);
        // Size and hash are taken from the body as received, so a cut or altered transfer fails
        // even with status 200.
        EXPECT_EQ(Md5Hex({reinterpret_cast<const std::uint8_t*>(r->body.data()), r->body.size()}),
                  e.md5);
    }
    auto md5 = client.Get("/ALLMD5/FishInfoMD5.txt");
    ASSERT_TRUE(md5);
    EXPECT_EQ(md5->status, 200);
    auto missing = client.Get("/AssetBundleInfo/nothing.vxb");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    auto escape = client.Get("/../server/WebConfig.xml");
    ASSERT_TRUE(escape);
    EXPECT_NE(escape->status, 200);
    server.Stop();

    auto lines = log.take();
    // Four requests are made besides those for the entries (list, MD5 file, missing file, parent
    // path). The bound asks for three, so it holds even if one of them leaves no line.
    ASSERT_GE(lines.size(), entries.size() + 3);
    EXPECT_EQ(lines[0].rfind("GET /AssetBundleInfo/files.txt 200 ", 0), 0u) << lines[0];
}

TEST(ContentServer, InjectsFailuresByPathAndByRate) {
    TempDir root;
    WriteTextFile(root / "a/x.vxb", "x");
    WriteTextFile(root / "a/y.txt", "y");
    Log log;
    ContentServer::Options options;
    options.failPath = "/a/*.vxb";
    options.log = log.sink();
    ContentServer byPath(root.path(), options);
    httplib::Client c1("127.0.0.1", byPath.Start());
    EXPECT_EQ(c1.Get("/a/x.vxb")->status, 503);
    EXPECT_EQ(c1.Get("/a/y.txt")->status, 200);
    byPath.Stop();
    // The .vxb request came first, so its line is at index 0; at() throws if nothing was logged.
    EXPECT_NE(log.take().at(0).find("(injected)"), std::string::npos);

    // With the path rule cleared, the rate alone decides, and a rate of 1 fails even the .txt file
    // that was served before.
    options.failPath.clear();
    options.failRate = 1;
    ContentServer always(root.path(), options);
    httplib::Client c2("127.0.0.1", always.Start());
    EXPECT_EQ(c2.Get("/a/y.txt")->status, 503);
    always.Stop();

    options.failRate = 0.5;
    options.seed = 42;
    ContentServer half(root.path(), options);
    httplib::Client c3("127.0.0.1", half.Start());
    int failed = 0;
    for (int i = 0; i < 40; ++i) failed += c3.Get("/a/y.txt")->status == 503;
    half.Stop();
    // The bounds rule out none and all of 40 failing. With independent even draws, 40 equal
    // outcomes would have a chance of 2 in 2^40.
    EXPECT_GT(failed, 0);
    EXPECT_LT(failed, 40);
}

TEST(ContentServer, BadOptionsAreErrors) {
    TempDir root;
    ContentServer::Options options;
    options.failRate = 2;
    ContentServer server(root.path(), options);
    // Construction accepts the bad rate; the error comes from Start. The same holds for the
    // missing folder below.
    EXPECT_THROW(server.Start(), std::runtime_error);
    ContentServer noDir(root / "missing", {});
    EXPECT_THROW(noDir.Start(), std::runtime_error);
}

// A player opens up to eight connections at once, and several clients may share the server: all
// of them are taken into the queue while the server is busy. With the library's backlog of 5 the
// rest had their connection attempts dropped and retried by TCP a second later.
TEST(ContentServer, ManyConnectionsOpenedAtOnceAllGetThrough) {
    TempDir root;
    ContentServer server(root.path(), {});
    const int port = server.Bind();  // nothing accepts yet: every connection waits in the queue
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    constexpr int kConnections = 24;
    std::vector<int> fds;
    int established = 0;
    for (int i = 0; i < kConnections; ++i) {
        // Non-blocking, so that connect() returns at once even when the attempt is dropped,
        // instead of waiting for TCP to retry.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        fds.push_back(fd);
        (void)::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
        // On loopback the handshake is done within connect(); a dropped one stays in SYN_SENT.
        tcp_info info{};
        socklen_t len = sizeof info;
        ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &len), 0);
        established += info.tcpi_state == TCP_ESTABLISHED;
    }
    EXPECT_EQ(established, kConnections);
    // The queued clients hang up before the server accepts them, and it must still answer a new
    // request afterwards.
    for (int fd : fds) ::close(fd);
    server.Start();
    httplib::Client client("127.0.0.1", port);
    EXPECT_EQ(client.Get("/missing.txt")->status, 404);
    server.Stop();
}
