/*
 * Runs ByteBuffer from Lua chunks and checks the bytes it writes, the values it reads back and the
 * text of its errors. Run gives the first value a chunk returns, while ErrorOf gives the message
 * of the Lua error it raises, so each test compares a plain result on the C++ side. The two suite
 * names are aliases of one fixture class, so both get a fresh Lua state per test. The second suite
 * covers 64-bit integers, which a Lua number can't hold exactly beyond 2^53.
 */
#include "NetLuaFixture.h"

using namespace nettest;
using lumora::engine::Value;

namespace {

using ByteBufferLua = NetLuaTest;

// Integers go out low byte first, floats and doubles high byte first: 1 as an int is 01 00 00 00,
// but 1.0 as a float is 3F 80 00 00. A string has a two-byte length in front, WriteBytes and
// WriteBuffer a four-byte one. Lengths count bytes, so 'h\195\169', two characters in UTF-8, has
// length 3. The zero inside 'a\0b' must not end the data early.
TEST_F(ByteBufferLua, EncodingsFromScripts) {
    // Each row: a writer and the exact bytes it must produce; every row reads back too.
    Value r = Run(R"(
        local function hex(s) return (s:gsub('.', function(c) return string.format('%02X ', c:byte()) end)) end
        local rows = {
            {function(b) b:WriteByte(171) end, 'AB ', function(b) return b:ReadByte() == 171 end},
            {function(b) b:WriteShort(65535) end, 'FF FF ', function(b) return b:ReadShort() == 65535 end},
            {function(b) b:WriteInt(1) end, '01 00 00 00 ', function(b) return b:ReadInt() == 1 end},
            {function(b) b:WriteInt(-2) end, 'FE FF FF FF ', function(b) return b:ReadInt() == -2 end},
            {function(b) b:WriteLong(258) end, '02 01 00 00 00 00 00 00 ', function(b) return b:ReadLong() == 258 end},
            {function(b) b:WriteFloat(1.0) end, '3F 80 00 00 ', function(b) return b:ReadFloat() == 1.0 end},
            {function(b) b:WriteDouble(1.0) end, '3F F0 00 00 00 00 00 00 ', function(b) return b:ReadDouble() == 1.0 end},
            {function(b) b:WriteString('') end, '00 00 ', function(b) return b:ReadString() == '' end},
            {function(b) b:WriteString('h\195\169') end, '03 00 68 C3 A9 ', function(b) return b:ReadString() == 'h\195\169' end},
            {function(b) b:WriteBytes('\1\2') end, '02 00 00 00 01 02 ', function(b) return b:ReadBytes() == '\1\2' end},
            {function(b) b:WriteBuffer('a\0b') end, '03 00 00 00 61 00 62 ', function(b) return b:ReadBuffer() == 'a\0b' end},
        }
        for i, row in ipairs(rows) do
            local w = ByteBuffer.New()
            row[1](w)
            local bytes = w:ToBytes()
            if hex(bytes) ~= row[2] then return 'row ' .. i .. ': ' .. hex(bytes) end
            local r = ByteBuffer(bytes)
            if not row[3](r) then return 'row ' .. i .. ' reads back wrong' end
        end
        return 'ok'
    )");
    // On a mismatch the chunk returns the row number and the bytes it got, so the failure message
    // shows them.
    EXPECT_EQ(r, Value("ok"));
}

// The number in the message is how many bytes the read wanted, not how many were lacking: '\5\0ab'
// announces 5 bytes with only 2 left, and the text says 5.
TEST_F(ByteBufferLua, ReadingPastTheEndRaisesAClearError) {
    // The doubled backslashes leave the escapes for Lua to decode. ReadBuffer reports under the
    // name ByteBuffer.ReadBytes, so that row expects the other name. The last row calls with a
    // dot, which makes 42 the self argument and tests the type check on it.
    const std::pair<const char*, const char*> cases[] = {
        {"ByteBuffer('\\1\\2\\3'):ReadInt()", "ByteBuffer.ReadInt: reading 4 bytes past the end"},
        {"ByteBuffer(''):ReadByte()", "ByteBuffer.ReadByte: reading 1 bytes past the end"},
        {"ByteBuffer('\\5\\0ab'):ReadString()",
         "ByteBuffer.ReadString: reading 5 bytes past the end"},
        {"ByteBuffer('\\9\\0\\0\\0'):ReadBuffer()",
         "ByteBuffer.ReadBytes: reading 9 bytes past the end"},
        {"ByteBuffer.New():WriteString(string.rep('x', 32768))", "longer than 32767"},
        {"local b = ByteBuffer.New(); b:Close(); b:WriteInt(1)", "the buffer is closed"},
        {"ByteBuffer('\\1\\0\\0\\0'):ToBytes()", "not a writing buffer"},
        {"ByteBuffer.ReadInt(42)", "ByteBuffer expected"},
    };
    for (auto [chunk, text] : cases) {
        SCOPED_TRACE(chunk);
        std::string err = ErrorOf(chunk);
        // ErrorOf returns an empty string when nothing is raised, so a chunk that wrongly succeeds
        // fails here too.
        EXPECT_NE(err.find(text), std::string::npos) << err;
    }
}

// The clone holds 4 bytes of int plus 2 of length and 2 of text. It reads from its start, although
// the original stands at its end; one more byte then makes the original 4 + 4 + 1 = 9 long. A
// failed assert in the chunk raises a Lua error, which Run lets through, so the test fails.
TEST_F(ByteBufferLua, ConstructorsCloneAndProtocal) {
    Value r = Run(R"(
        local w = ByteBuffer(nil)          -- no data: a writing buffer
        w:WriteInt(1001); w:WriteString('hi')
        local c = w:Clone()
        assert(c:ReadInt() == 1001 and c:ReadString() == 'hi')
        w:WriteByte(1)                     -- the original goes on writing
        assert(#w:ToBytes() == 9)
        w:Flush()
        assert(Protocal.Connect == 101 and Protocal.Exception == 102 and Protocal.Disconnect == 103)
        assert(Protocal.ConnectOutTime == 104 and Protocal.MessageError == 105)
        return 'ok'
    )");
    EXPECT_EQ(r, Value("ok"));
}

TEST_F(ByteBufferLua, ReadsAndWritesTakeTheRawPath) {
    // The generic path is a closure over the member's description; a raw thunk has no upvalues.
    Value r = Run(R"(
        for _, m in ipairs({'WriteByte', 'WriteShort', 'WriteInt', 'WriteLong', 'WriteFloat',
                            'WriteDouble', 'WriteString', 'WriteBytes', 'WriteBuffer', 'ReadByte',
                            'ReadShort', 'ReadInt', 'ReadLong', 'ReadFloat', 'ReadDouble',
                            'ReadString', 'ReadBytes', 'ReadBuffer'}) do
            local info = debug.getinfo(ByteBuffer[m])
            if info.what ~= 'C' or info.nups ~= 0 then return m end
        end
        return 'ok'
    )");
    // Otherwise r is the name of the first method that isn't a C function without upvalues.
    EXPECT_EQ(r, Value("ok"));
}

// From mode 2 a writing buffer can be read as well, but reader and writer share one position.
// After WriteInt that position is 4, so ReadInt finds nothing there and fails for a different
// reason than in mode 0.
TEST_F(ByteBufferLua, DebugReaderFromDebugMode2) {
    lumora::AppConst::DebugMode = 2;
    std::string err = ErrorOf("local b = ByteBuffer.New(); b:WriteInt(1); b:ReadInt()");
    EXPECT_NE(err.find("past the end"), std::string::npos) << err;
    // DebugMode is global to the process, so this both sets up the second half and restores the
    // value for later tests.
    lumora::AppConst::DebugMode = 0;
    err = ErrorOf("local b = ByteBuffer.New(); b:WriteInt(1); b:ReadInt()");
    EXPECT_NE(err.find("not a reading buffer"), std::string::npos) << err;
}

}  // namespace

namespace {

using ByteBufferLongs = NetLuaTest;

// Numbers arrive as doubles, while a decimal string can carry all 64 bits. In Lua ^ binds tighter
// than the minus sign, so -2^63 means -(2^63). Doubles just below 2^63 are 1024 apart, which is
// why 2^63 - 1024 is the last one that fits.
TEST_F(ByteBufferLongs, WriteLongIsExactOverTheWholeSignedRange) {
    // Each row: a Lua expression passed to WriteLong and the bytes it must produce.
    const std::pair<const char*, const char*> cases[] = {
        {"-2^63", "00 00 00 00 00 00 00 80 "},
        {"2^63 - 1024", "00 FC FF FF FF FF FF 7F "},  // the largest double below 2^63
        {"-1", "FF FF FF FF FF FF FF FF "},
        {"2^53", "00 00 00 00 00 00 20 00 "},
        {"'9007199254740993'", "01 00 00 00 00 00 20 00 "},  // 2^53 + 1: a double has no such value
        {"'9223372036854775807'", "FF FF FF FF FF FF FF 7F "},
        {"'-9223372036854775808'", "00 00 00 00 00 00 00 80 "},
        {"0/0", "00 00 00 00 00 00 00 00 "},   // NaN writes 0, as in the narrower writes
        {"-7.9", "F9 FF FF FF FF FF FF FF "},  // fractions truncate toward zero
    };
    for (auto [arg, bytes] : cases) {
        SCOPED_TRACE(arg);
        // The raw literal begins with the parenthesis that closes WriteLong. The outer parentheses
        // around gsub keep its string and drop its second result, the match count.
        Value r = Run("local w = ByteBuffer.New(); w:WriteLong(" + std::string(arg) + R"lua()
            return (w:ToBytes():gsub('.', function(c) return string.format('%02X ', c:byte()) end))
        )lua");
        EXPECT_EQ(r.ToString(), bytes);
    }
}

// Up to 2^53 in size the number read equals the one written. The largest signed value, 2^63 - 1,
// has no double of its own and comes back as 2^63.
TEST_F(ByteBufferLongs, ReadLongIsANumberExactUpTo2Pow53) {
    Value r = Run(R"(
        local w = ByteBuffer.New()
        w:WriteLong(2^53); w:WriteLong(-2^53); w:WriteLong('9223372036854775807')
        local b = ByteBuffer(w:ToBytes())
        local a, c, max = b:ReadLong(), b:ReadLong(), b:ReadLong()
        assert(type(a) == 'number' and a == 2^53 and c == -2^53)
        return max == 2^63  -- the nearest double
    )");
    EXPECT_TRUE(r.AsBool());
}

// Below -2^63 doubles are 2048 apart, so -2^63 - 2048 is the first one out of range. Strings must
// be plain decimal integers: '1e3' is refused although Lua itself would convert it to 1000.
TEST_F(ByteBufferLongs, ValuesOutsideTheRangeRaiseInsteadOfWritingZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"2^63", "out of the signed 64-bit range"},
        {"-2^63 - 2048", "out of the signed 64-bit range"},
        {"math.huge", "out of the signed 64-bit range"},
        {"-math.huge", "out of the signed 64-bit range"},
        // What ReadLong gives for 2^63 - 1 is 2^63: writing it back must not lose it silently.
        {"ByteBuffer('\\255\\255\\255\\255\\255\\255\\255\\127'):ReadLong()",
         "pass a decimal string"},
        {"'9223372036854775808'", "decimal integer in the signed 64-bit range expected"},
        {"'12x'", "decimal integer in the signed 64-bit range expected"},
        {"'1e3'", "decimal integer in the signed 64-bit range expected"},
        {"{}", "number or decimal string expected, got table"},
    };
    for (auto [arg, text] : cases) {
        SCOPED_TRACE(arg);
        // Each argument is pasted into the chunk as Lua source, so a string row carries its own
        // quotes.
        std::string err = ErrorOf(std::string("ByteBuffer.New():WriteLong(") + arg + ")");
        EXPECT_NE(err.find(text), std::string::npos) << err;
        // The message must also name the method, so that a script author can find the call.
        EXPECT_NE(err.find("ByteBuffer.WriteLong"), std::string::npos) << err;
    }
}

}  // namespace
