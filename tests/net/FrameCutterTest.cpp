/*
 * Feeds FrameCutter streams split at awkward places and checks the bodies it hands to the callback
 * and the bytes it still holds after each read. A frame is a two-byte length, low byte first,
 * followed by that many body bytes; the length doesn't count itself. Frame and Cat build the
 * input, and Feed sends a series of reads through one cutter so that leftovers carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/FrameCutter.h"

using Bytes = std::vector<uint8_t>;

namespace {

// "abcdef" becomes 06 00 and six letters, 8 bytes in all. The body may have at most 65535 bytes,
// since the two casts keep only the low 16 bits of its size.
Bytes Frame(const std::string& body) {
    Bytes f(body.size() + 2);
    f[0] = uint8_t(body.size());
    f[1] = uint8_t(body.size() >> 8);
    std::copy(body.begin(), body.end(), f.begin() + 2);
    return f;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct CutRun {
    std::vector<std::string> bodies;
    std::vector<size_t> bufferedAfterEach;
};

CutRun Feed(const std::vector<Bytes>& reads) {
    lumora::FrameCutter cutter;
    CutRun run;
    for (const auto& r : reads) {
        cutter.Feed(r.data(), r.size(), [&](const uint8_t* b, size_t n) {
            run.bodies.emplace_back(reinterpret_cast<const char*>(b), n);
        });
        run.bufferedAfterEach.push_back(cutter.buffered());
    }
    return run;
}

}  // namespace

TEST(FrameCutter, CutsFramesAcrossReads) {
    const Bytes one = Frame("abcdef");
    const Bytes two = Frame("xy");
    struct Case {
        const char* name;
        std::vector<Bytes> reads;
        std::vector<std::string> bodies;
        std::vector<size_t> buffered;
    };
    // The buffered counts include the length field: the 8-byte frame split after 1 and 5 bytes
    // leaves 1, then 5, then 0. A zero length alone stays buffered as 2 bytes, and its empty body
    // comes out only once more data follows.
    const std::vector<Case> cases = {
        {"two frames in one read", {Cat({one, two})}, {"abcdef", "xy"}, {0}},
        {"one frame over three reads",
         {Bytes(one.begin(), one.begin() + 1), Bytes(one.begin() + 1, one.begin() + 5),
          Bytes(one.begin() + 5, one.end())},
         {"abcdef"},
         {1, 5, 0}},
        {"read ends in the next length field",
         {Cat({one, Bytes(two.begin(), two.begin() + 2)}), Bytes(two.begin() + 2, two.end())},
         {"abcdef", "xy"},
         {2, 0}},
        {"a lone zero length waits", {Frame("")}, {}, {2}},
        {"a zero length with more behind it is an empty body",
         {Cat({Frame(""), two})},
         {"", "xy"},
         {0}},
        {"a partial body waits whole", {Bytes(one.begin(), one.end() - 1)}, {}, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CutRun run = Feed(c.reads);
        EXPECT_EQ(run.bodies, c.bodies);
        EXPECT_EQ(run.bufferedAfterEach, c.buffered);
    }
}

// The frame has 65537 bytes, so reads of 8192 make nine pieces, the last a single byte. The body
// must come out once, after that last piece.
TEST(FrameCutter, LargestBodyPassesWhole) {
    std::string body(65535, 'z');
    Bytes f = Frame(body);
    ASSERT_EQ(f[0], 0xFF);
    ASSERT_EQ(f[1], 0xFF);
    std::vector<Bytes> reads;
    for (size_t at = 0; at < f.size(); at += 8192)
        reads.emplace_back(f.begin() + at, f.begin() + std::min(f.size(), at + 8192));
    CutRun run = Feed(reads);
    ASSERT_EQ(run.bodies.size(), 1u);
    EXPECT_EQ(run.bodies[0], body);
}

TEST(FrameCutter, CloseDropsUnreadBytes) {
    lumora::FrameCutter cutter;
    // The length announces 5 body bytes and only one is there, so all 3 bytes wait until Close
    // drops them.
    Bytes part{5, 0, 1};
    cutter.Feed(part.data(), part.size(), [](const uint8_t*, size_t) {});
    EXPECT_EQ(cutter.buffered(), 3u);
    cutter.Close();
    EXPECT_EQ(cutter.buffered(), 0u);
}
