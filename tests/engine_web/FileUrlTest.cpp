/*
 * Checks how file URLs become paths and how files are fetched through the web request manager. The
 * first test is pure string work on the URL helpers. The second writes real files to a temporary
 * folder, then requests each URL in turn and pumps the manager until the request is done. Success
 * shows in the error text, as the response code is 0 either way.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestServer.h"
#include "engine/web/FileUrl.h"
#include "engine/web/WebRequestManager.h"

using namespace lumora::engine;

TEST(FileUrl, EveryPlatformFormNamesTheSamePath) {
    struct Case {
        const char* url;
        const char* path;
    } cases[] = {
        {"file:///data/app/files.txt", "/data/app/files.txt"},
        {"file://data/app/files.txt", "/data/app/files.txt"},  // "file:/" + an absolute path
        {"file:/data/app/files.txt", "/data/app/files.txt"},
        {"file:////data/app/files.txt", "/data/app/files.txt"},  // "file:///" + an absolute path
        {"file://localhost/data/x", "/data/x"},
        {"FILE:///C:/game/x.txt", "C:/game/x.txt"},
        {"file:///a/b.txt?t=123#frag", "/a/b.txt"},
    };
    for (auto& c : cases) EXPECT_EQ(FileUrlToPath(c.url), c.path) << c.url;
    EXPECT_FALSE(IsFileUrl("http://x/"));
    // The space and the three UTF-8 bytes of the Chinese character are escaped, while the %20
    // already in the query stays as it is instead of becoming %2520.
    EXPECT_EQ(EscapeHttpUrl("http://h/a b/中.txt?q=1%202"), "http://h/a%20b/%E4%B8%AD.txt?q=1%202");
    // A percent sign without two hex digits after it is kept as typed: %zz has the wrong
    // characters and %4 is too short.
    EXPECT_EQ(PercentDecode("a%20b%zz%4"), "a b%zz%4");
}

TEST(FileUrl, FilesAreServedThroughTheSameRequests) {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("lumora-web-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(dir + "/sub dir");
    std::string content(100000, '\0');
    // Since 7 is odd, the pattern runs through all 256 byte values before repeating, so zero bytes
    // and line breaks must survive too.
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    std::ofstream(dir + "/sub dir/b.bin", std::ios::binary) << content;
    std::ofstream(dir + "/empty.txt");

    WebRequestManager web;
    struct Case {
        std::string url;
        bool ok;
        size_t size;
    } cases[] = {
        {"file://" + dir + "/sub dir/b.bin", true, content.size()},
        {"file:/" + dir + "/sub dir/b.bin", true, content.size()},
        {"file://" + dir + "/sub%20dir/b.bin", true, content.size()},
        {"file://" + dir + "/empty.txt", true, 0},
        {"file://" + dir + "/missing.txt", false, 0},
        {"file://" + dir + "/sub dir", false, 0},  // a folder is not a file
    };
    for (auto& c : cases) {
        auto r = web.Get(c.url, ThreadPriority::High);
        ASSERT_TRUE(PumpUntil(web, [&] { return r->isDone(); })) << c.url;
        EXPECT_EQ(r->error().empty(), c.ok) << c.url << ": " << r->error();
        EXPECT_EQ(r->bytes().size(), c.size) << c.url;
        EXPECT_EQ(r->responseCode(), 0);
        if (c.ok && c.size) {
            EXPECT_EQ(std::string(r->text()), content);
            EXPECT_EQ(r->bytesDownloaded(), c.size);
        }
        if (!c.ok) {
            EXPECT_NE(r->error().find("Couldn't open file"), std::string::npos);
        }
    }
    std::filesystem::remove_all(dir);
}
