/*
 * Checks that bad input to the pb module ends in a clear error and leaves the Lua state usable. A
 * table of chunks with expected message parts drives the parameterised test, and plain fixture
 * tests cover failed loads, random bytes, recovery after an error and the number of values left on
 * the stack. Errors take two routes: most calls raise, which Run turns into a string, while
 * pb.load, pb.loadfile and protoc.compile return a failure value and a reason.
 */
#include "PbFixture.h"

namespace lumora::luabind::pb::test {
namespace {

// One row of the error table: a Lua chunk that has to fail and the text its message has to
// contain.
struct ErrorCase {
    const char* code;
    const char* error;  // part of the message
};

class PbErrors : public PbFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(PbErrors, BadInputRaisesAClearError) {
    const ErrorCase& c = GetParam();
    std::string error = Run(c.code);
    // Matching a part of the message leaves room for the position and prefix that Lua adds. If the
    // chunk succeeded, Run would return an empty string and the search would fail, so a missing
    // error is caught too.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.code << "\n -> " << error;
}

// Paths in the messages count from 1 as Lua does, so the bad second card is hand[2]. 2^31 is one
// past the largest int32, 2147483647, and -2^31 - 1 is one below the smallest. A doubled backslash
// reaches Lua as a decimal escape: \8 is the tag of field 1 as a varint with no value behind it,
// and three \255 bytes form a varint that never ends. The table that contains itself must stop at
// the depth limit instead of recursing until the stack overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PbErrors,
    ::testing::Values(
        ErrorCase{"pb.encode('game.Nope', {})", "pb.encode: unknown message type 'game.Nope'"},
        ErrorCase{"pb.decode('game.Nope', '')", "pb.decode: unknown message type 'game.Nope'"},
        ErrorCase{"pb.defaults('game.Suit')", "unknown message type 'game.Suit'"},
        ErrorCase{"pb.enum('game.Card', 1)", "pb.enum: unknown enum type 'game.Card'"},
        ErrorCase{"pb.enum('game.Suit', {})", "enum name or number expected"},
        ErrorCase{"pb.encode('game.Player')", "bad argument #2"},
        ErrorCase{"pb.encode(nil, {})", "bad argument #1"},
        ErrorCase{"pb.decode('game.Player', {})", "bad argument #2"},
        ErrorCase{"pb.encode('game.Player', { chips = {} })",
                  "field 'chips' of game.Player: number or decimal string expected, got table"},
        ErrorCase{"pb.encode('game.Player', { name = 5 })",
                  "field 'name' of game.Player: string expected, got number"},
        ErrorCase{"pb.encode('game.Player', { name = '\\255' })", "not valid UTF-8"},
        ErrorCase{"pb.encode('game.Player', { online = 1 })", "boolean expected, got number"},
        ErrorCase{"pb.encode('game.Player', { ratio = '1' })", "number expected, got string"},
        ErrorCase{"pb.encode('game.Player', { hand = 5 })",
                  "field 'hand' of game.Player: table expected, got number"},
        ErrorCase{"pb.encode('game.Player', { hand = { {}, { rank = 'x' } } })",
                  "field 'hand[2].rank'"},
        ErrorCase{"pb.encode('game.Player', { hand = { 'ace' } })",
                  "field 'hand[1]' of game.Player: table expected, got string"},
        ErrorCase{"pb.encode('game.Player', { scores = { 1.5 } })", "fraction"},
        ErrorCase{"pb.encode('game.Player', { scores = { 2^31 } })", "out of range for int32"},
        ErrorCase{"pb.encode('game.Player', { seat = { table = -2^31 - 1 } })",
                  "field 'seat.table'"},
        ErrorCase{"pb.encode('game.Card', { suit = 'JOKER' })",
                  "'JOKER' is not a value of enum game.Suit"},
        ErrorCase{"pb.encode('game.Card', { suit = true })",
                  "enum name or number expected, got boolean"},
        ErrorCase{"pb.encode('game.Player', { email = 'a', phone = 'b' })",
                  "oneof 'contact' already has"},
        ErrorCase{"pb.encode('game.Player', { bets = { x = 'y' } })", "field 'bets[\"x\"]'"},
        ErrorCase{"pb.encode('game.Player', { bets = { [1] = 2 } })",
                  "field 'bets[1]' of game.Player: string expected"},
        ErrorCase{"pb.encode('game.Player', { cards = { [3] = { rank = 'r' } } })",
                  "field 'cards[3].rank'"},
        ErrorCase{"local t = {} t.next = t pb.encode('game.Node', t)",
                  "nested deeper than 100 levels"},
        ErrorCase{"pb.decode('game.Player', '\\255\\255\\255')",
                  "pb.decode: malformed bytes for game.Player"},
        ErrorCase{"pb.decode('game.Card', '\\8')", "malformed bytes"},
        ErrorCase{"pb.option('fast')", "unknown option 'fast'"},
        ErrorCase{"pb.field('game.Nope', 'x')", "unknown message type"}));

TEST_F(PbFixture, LoadOfBadDescriptorsReturnsFalseAndTheReason) {
    // Loading reports failure through its results, not by raising, so the chunk reads ok and err
    // directly. In the last case each file in the set is a tag byte, a length byte and the
    // contents. If the length is 30, the first file fills bytes 1 to 32 and the second starts at
    // 33, which is 3 + first_len. A single length byte is enough only below 128, so a.proto must
    // stay small.
    EXPECT_EQ(Run(R"(
    local ok, err = pb.load("not a descriptor set \255")
    assert(ok == false and err:find("malformed descriptor set"), err)
    ok, err = pb.loadfile("/nonexistent/pb/set.pb")
    assert(ok == false and err:find("cannot open /nonexistent/pb/set.pb"), err)
    -- a file that imports what is not loaded
    local set = assert(protoc.compile({ ["a.proto"] = 'syntax = "proto3"; message A { int32 x = 1; }',
                                        ["b.proto"] = 'syntax = "proto3"; import "a.proto"; message B { A a = 1; }' }))
    -- keep only b.proto: the set is two length-prefixed files, a.proto first
    local first_len = set:byte(2)
    local only_b = set:sub(3 + first_len)
    ok, err = pb.load(only_b)
    assert(ok == false and err:find("a.proto"), err)
    assert(pb.type("B") == nil)
  )"),
              "");
}

TEST_F(PbFixture, RandomBytesNeverCrashDecode) {
    // The fixed seed repeats the same sequence on a given Lua build. Even rounds decode up to 40
    // random bytes, and odd rounds replace one byte of a valid message, which gets deeper into the
    // parser than noise does. Each input must either decode or fail with "malformed bytes"; any
    // other error fails the test. The last assert makes sure that not every input was rejected.
    EXPECT_EQ(Run(R"(
    math.randomseed(7)
    local good = pb.encode("game.Player", { name = "x", hand = { { rank = 1 } }, bets = { a = 1 }, cards = { [1] = {} } })
    local decoded = 0
    for i = 1, 3000 do
      local s
      if i % 2 == 0 then
        local t = {}
        for j = 1, math.random(0, 40) do t[j] = string.char(math.random(0, 255)) end
        s = table.concat(t)
      else
        local p = math.random(1, #good)
        s = good:sub(1, p - 1) .. string.char(math.random(0, 255)) .. good:sub(p + 1)
      end
      local ok, t = pcall(pb.decode, "game.Player", s)
      if ok then decoded = decoded + 1 else assert(t:find("malformed bytes"), t) end
    end
    assert(decoded > 0)
  )"),
              "");
}

TEST_F(PbFixture, ErrorsLeaveTheModuleUsable) {
    // The failure happens inside a nested card, partway through encoding, so the second call would
    // show any leftover of the broken message.
    EXPECT_EQ(Run(R"(
    assert(not pcall(pb.encode, "game.Player", { hand = { { rank = "x" } } }))
    same(pb.decode("game.Player", pb.encode("game.Player", { hand = { { rank = 1 } } })), { hand = { { rank = 1 } } })
  )"),
              "");
}

// Each function leaves exactly its results on the stack.
TEST_F(PbFixture, CallsLeaveOnlyTheirResults) {
    struct Call {
        const char* chunk;  // returns the function and its arguments
        int results;
    };
    // The counts separate returning nothing from returning nil: an unknown enum name leaves 0
    // values, while an unknown type or field leaves 1. The decode input \16\1 is field 2 as a
    // varint, since 2 * 8 + 0 is 16, with value 1, so it sets rank.
    const Call calls[] = {
        {"return pb.encode, 'game.Card', { rank = 1 }", 1},
        {"return pb.decode, 'game.Card', '\\16\\1'", 1},
        {"return pb.enum, 'game.Suit', 'HEARTS'", 1},
        {"return pb.enum, 'game.Suit', 'NOPE'", 0},
        {"return pb.type, 'game.Card'", 3},
        {"return pb.type, 'game.Nope'", 1},
        {"return pb.field, 'game.Card', 'rank'", 5},
        {"return pb.field, 'game.Card', 'nope'", 1},
        {"return pb.defaults, 'game.Card'", 1},
        {"return pb.load, 'junk'", 2},
        {"return pb.clear, 'game.Nope'", 1},
        {"return pb.types", 1},
        {"return protoc.compile, 'message X {'", 2},
    };
    for (const Call& c : calls) {
        int top = lua_gettop(L);
        ASSERT_EQ(luaL_loadstring(L, c.chunk), 0);
        ASSERT_EQ(lua_pcall(L, 0, LUA_MULTRET, 0), 0);
        // The chunk has been replaced by the function and its arguments, and the 1 taken off is
        // the function itself. For pb.encode with a type name and a table, three values lie above
        // top, so nargs is 2.
        int nargs = lua_gettop(L) - top - 1;
        ASSERT_EQ(lua_pcall(L, nargs, LUA_MULTRET, 0), 0) << c.chunk << ": " << lua_tostring(L, -1);
        EXPECT_EQ(lua_gettop(L) - top, c.results) << c.chunk;
        // Drops the results so that the next row starts from the same height.
        lua_settop(L, top);
    }
}

}  // namespace
}  // namespace lumora::luabind::pb::test

namespace lumora::luabind::pb::test {
namespace {

// Tag byte 10 is field 1 with a length-delimited value, as 1 * 8 + 2 is 10. The bytes are well
// framed, so just the text check can fail, and the message has to give the full field name.
TEST_F(PbFixture, MalformedStringSaysWhichField) {
    // name (field 1, length 1) holding a byte that is not UTF-8
    std::string error = Run("pb.decode('game.Player', '\\10\\1\\255')");
    EXPECT_NE(error.find("malformed bytes for game.Player (String field 'game.Player.name' "
                         "contains invalid UTF-8"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace lumora::luabind::pb::test
