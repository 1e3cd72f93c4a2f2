/*
 * Checks ByteBuffer directly in C++: its byte layout, its reading and writing modes, and what a
 * failed call leaves behind. A default-constructed buffer writes and one built from bytes reads,
 * so a round trip passes the result of ToBytes to a second buffer. Refused calls throw
 * ByteBufferError. AppConst::DebugMode is shared by the whole process, so tests that change it put
 * it back to 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AppConst.h"
#include "net/ByteBuffer.h"

using lumora::ByteBuffer;
using lumora::ByteBufferError;
using Bytes = std::vector<uint8_t>;

namespace {

// One row of the layout table: write fills an empty buffer, bytes is exactly what ToBytes must
// then give, and readBack runs the matching read on a new buffer.
struct EncodingCase {
    const char* name;
    std::function<void(ByteBuffer&)> write;
    Bytes bytes;
    std::function<void(ByteBuffer&)> readBack;  // expects the written value
};

// The table is built on the first call and kept, so the returned reference stays valid. Integers
// are low byte first, so 0x1234 gives 34 12; floats and doubles are high byte first, so -2.5f,
// which is -1.25 times 2, gives C0 20 00 00. The explicit length 3 beside "a\0b" is needed because
// a string made from the pointer alone would stop at the zero.
const std::vector<EncodingCase>& EncodingCases() {
    static const std::vector<EncodingCase> cases = {
        {"byte",
         [](ByteBuffer& b) { b.WriteByte(0xAB); },
         {0xAB},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadByte(), 0xAB); }},
        {"short",
         [](ByteBuffer& b) { b.WriteShort(0x1234); },
         {0x34, 0x12},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadShort(), 0x1234); }},
        {"short is unsigned",
         [](ByteBuffer& b) { b.WriteShort(65535); },
         {0xFF, 0xFF},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadShort(), 65535); }},
        {"int 1",
         [](ByteBuffer& b) { b.WriteInt(1); },
         {0x01, 0x00, 0x00, 0x00},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadInt(), 1); }},
        {"int -2",
         [](ByteBuffer& b) { b.WriteInt(-2); },
         {0xFE, 0xFF, 0xFF, 0xFF},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadInt(), -2); }},
        {"long",
         [](ByteBuffer& b) { b.WriteLong(0x0102030405060708LL); },
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadLong(), 0x0102030405060708LL); }},
        {"long -1", [](ByteBuffer& b) { b.WriteLong(-1); }, Bytes(8, 0xFF),
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadLong(), -1); }},
        {"float 1.0 big-endian",
         [](ByteBuffer& b) { b.WriteFloat(1.0f); },
         {0x3F, 0x80, 0x00, 0x00},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadFloat(), 1.0f); }},
        {"float -2.5",
         [](ByteBuffer& b) { b.WriteFloat(-2.5f); },
         {0xC0, 0x20, 0x00, 0x00},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadFloat(), -2.5f); }},
        {"double 1.0 big-endian",
         [](ByteBuffer& b) { b.WriteDouble(1.0); },
         {0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadDouble(), 1.0); }},
        {"empty string",
         [](ByteBuffer& b) { b.WriteString(""); },
         {0x00, 0x00},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadString(), ""); }},
        {"utf-8 string counts bytes",
         [](ByteBuffer& b) { b.WriteString("h\xC3\xA9"); },
         {0x03, 0x00, 'h', 0xC3, 0xA9},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadString(), "h\xC3\xA9"); }},
        {"bytes",
         [](ByteBuffer& b) {
             // Braces matter: Bytes{1, 2} holds the bytes 1 and 2, while Bytes(1, 2) would be a
             // single byte 2.
             b.WriteBytes(Bytes{1, 2});
         },
         {2, 0, 0, 0, 1, 2},
         [](ByteBuffer& b) {
             // The extra parentheses stop the macro from taking the comma inside the braces as an
             // argument separator.
             EXPECT_EQ(b.ReadBytes(), (Bytes{1, 2}));
         }},
        {"buffer is raw bytes",
         [](ByteBuffer& b) { b.WriteBuffer(std::string("a\0b", 3)); },
         {3, 0, 0, 0, 'a', 0, 'b'},
         [](ByteBuffer& b) { EXPECT_EQ(b.ReadBuffer(), std::string("a\0b", 3)); }},
    };
    return cases;
}

}  // namespace

TEST(ByteBuffer, EncodingsWriteExactBytesAndReadBack) {
    for (const auto& c : EncodingCases()) {
        SCOPED_TRACE(c.name);
        ByteBuffer w;
        c.write(w);
        Bytes got = w.ToBytes();
        EXPECT_EQ(got, c.bytes);
        ByteBuffer r(got);
        c.readBack(r);
        // The read must consume exactly what was written. A wrong width could still give the right
        // value here but would shift each field after it.
        EXPECT_EQ(r.position(), got.size());
    }
}

// Nothing separates or tags the fields, so they must be read in the order and with the types they
// were written. Here they end at offsets 4, 8, 9 and 17.
TEST(ByteBuffer, FieldsFollowEachOtherInOrder) {
    ByteBuffer w;
    w.WriteInt(1001);
    w.WriteString("ok");
    w.WriteByte(7);
    w.WriteDouble(0.5);
    ByteBuffer r(w.ToBytes());
    EXPECT_EQ(r.ReadInt(), 1001);
    EXPECT_EQ(r.ReadString(), "ok");
    EXPECT_EQ(r.ReadByte(), 7);
    EXPECT_EQ(r.ReadDouble(), 0.5);
}

TEST(ByteBuffer, ReadingPastTheEndIsAClearError) {
    struct Case {
        const char* name;
        Bytes data;
        std::function<void(ByteBuffer&)> read;
    };
    // Bytes(7) is seven zero bytes, not one byte of value 7. The length FF FF is 65535 unsigned or
    // -1 signed, and neither fits the single byte left, so it must raise an error and not be used
    // as a size.
    const std::vector<Case> cases = {
        {"byte of nothing", {}, [](ByteBuffer& b) { b.ReadByte(); }},
        {"short of 1", {1}, [](ByteBuffer& b) { b.ReadShort(); }},
        {"int of 3", {1, 2, 3}, [](ByteBuffer& b) { b.ReadInt(); }},
        {"long of 7", Bytes(7), [](ByteBuffer& b) { b.ReadLong(); }},
        {"float of 2", Bytes(2), [](ByteBuffer& b) { b.ReadFloat(); }},
        {"double of 4", Bytes(4), [](ByteBuffer& b) { b.ReadDouble(); }},
        {"string longer than the rest", {5, 0, 'a'}, [](ByteBuffer& b) { b.ReadString(); }},
        {"string with negative length", {0xFF, 0xFF, 'a'}, [](ByteBuffer& b) { b.ReadString(); }},
        {"bytes longer than the rest", {9, 0, 0, 0, 1}, [](ByteBuffer& b) { b.ReadBytes(); }},
        {"bytes with negative length",
         {0xFF, 0xFF, 0xFF, 0xFF},
         [](ByteBuffer& b) { b.ReadBuffer(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteBuffer b(c.data);
        try {
            // A read that returns normally falls through to the failure below. An exception of
            // another type isn't caught here, and gtest reports it as a failure.
            c.read(b);
            ADD_FAILURE() << "no error";
        } catch (const ByteBufferError& e) {
            // Only the common start of the name is checked, as the rows call different read
            // methods.
            EXPECT_NE(std::string(e.what()).find("ByteBuffer.Read"), std::string::npos) << e.what();
        }
    }
}

// The length 4 is readable but only two bytes follow it. The position must go back to 0, not stay
// at 2 behind the length, so that ReadShort can then read the length itself as 4.
TEST(ByteBuffer, FailedReadLeavesThePositionForAnotherTry) {
    ByteBuffer b(Bytes{4, 0, 'a', 'b'});
    EXPECT_THROW(b.ReadString(), ByteBufferError);
    EXPECT_EQ(b.position(), 0u);
    EXPECT_EQ(b.ReadShort(), 4);
}

TEST(ByteBuffer, WriteStringRefusesMoreThan32767Bytes) {
    ByteBuffer w;
    EXPECT_THROW(w.WriteString(std::string(32768, 'x')), ByteBufferError);
    // The size check has to come before the length field is written, or a refused string would
    // leave two stray bytes in the buffer.
    EXPECT_EQ(w.length(), 0u) << "nothing half-written";
    // 32767 is the longest accepted string, and the same buffer still takes it after the refusal.
    w.WriteString(std::string(32767, 'x'));
    ByteBuffer r(w.ToBytes());
    EXPECT_EQ(r.ReadString().size(), 32767u);
}

// After WriteInt the position is at the end, yet ToBytes gives all 4 bytes, and calling it twice
// gives the same bytes because it consumes nothing.
TEST(ByteBuffer, ToBytesIsTheWholeContentWhateverThePosition) {
    ByteBuffer w;
    w.WriteInt(7);
    Bytes a = w.ToBytes();
    Bytes b = w.ToBytes();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.size(), 4u);
}

TEST(ByteBuffer, CloneReadsFromTheStartAndLeavesTheOriginal) {
    ByteBuffer w;
    w.WriteInt(1001);
    w.WriteInt(5);
    auto c = w.Clone();
    EXPECT_EQ(c->ReadInt(), 1001);
    EXPECT_EQ(c->ReadInt(), 5);
    EXPECT_EQ(w.ToBytes().size(), 8u);
    // The write must land at offset 8 and make the length 12. Had Clone rewound the original, it
    // would overwrite the first int and the length would stay 8.
    w.WriteInt(6);
    EXPECT_EQ(w.length(), 12u);
}

// The modes exclude each other here: a buffer built from data refuses writes, and also the two
// calls that hand out written content.
TEST(ByteBuffer, ToBytesAndCloneNeedAWritingBuffer) {
    ByteBuffer r(Bytes{1, 0, 0, 0});
    EXPECT_THROW(r.ToBytes(), ByteBufferError);
    EXPECT_THROW(r.Clone(), ByteBufferError);
    EXPECT_THROW(r.WriteInt(1), ByteBufferError);
}

TEST(ByteBuffer, ClosedBufferRefusesEverything) {
    ByteBuffer w;
    w.WriteInt(1);
    w.Close();
    EXPECT_TRUE(w.closed());
    EXPECT_THROW(w.WriteInt(2), ByteBufferError);
    EXPECT_THROW(w.ToBytes(), ByteBufferError);
    EXPECT_THROW(w.ReadInt(), ByteBufferError);
    try {
        w.ReadByte();
    } catch (const ByteBufferError& e) {
        // A writing buffer refuses reads in mode 0 anyway, so the word "closed" shows that this
        // check comes before the one on the mode.
        EXPECT_NE(std::string(e.what()).find("closed"), std::string::npos);
    }
}

// The threshold is 2, and higher modes count as well, as the row for 3 shows. Writing works in
// each of the four modes.
TEST(ByteBuffer, DebugReaderOnlyFromDebugMode2) {
    struct Case {
        int mode;
        bool reader;
    };
    for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        SCOPED_TRACE(c.mode);
        // Set before the buffers below are constructed, so they are made under the mode being
        // tested.
        lumora::AppConst::DebugMode = c.mode;
        ByteBuffer w;
        EXPECT_TRUE(w.canWrite());
        EXPECT_EQ(w.canRead(), c.reader);
        ByteBuffer none(nullptr);  // the constructor given no data never reads
        EXPECT_TRUE(none.canWrite());
        EXPECT_FALSE(none.canRead());
    }
    lumora::AppConst::DebugMode = 0;
}

TEST(ByteBuffer, DebugReaderSharesTheOnePosition) {
    // The buffer is constructed in mode 2 and the mode goes straight back to 0, so nothing later
    // in the test can leave it set.
    lumora::AppConst::DebugMode = 2;
    ByteBuffer w;
    lumora::AppConst::DebugMode = 0;
    w.WriteInt(9);
    EXPECT_THROW(w.ReadInt(), ByteBufferError) << "the position is after what was written";
}

// An empty vector still counts as data and makes a reading buffer, unlike nullptr, which makes a
// writing one.
TEST(ByteBuffer, ReadingBufferOverEmptyDataReadsNothing) {
    ByteBuffer r(Bytes{});
    EXPECT_TRUE(r.canRead());
    EXPECT_FALSE(r.canWrite());
    EXPECT_THROW(r.ReadByte(), ByteBufferError);
}
