/*
 * Checks that Lua tables and protobuf wire bytes convert both ways without loss, using the schema
 * compiled from kGameProto and a small one written in a test. Each script runs through Run, which
 * gives an empty string when the script finishes without an error. Bytes cross between the Lua
 * globals and C++, where a reflection-based copy of the same schema reads or writes them, so the
 * binding is not only checked against itself. Two tests also force garbage collection during
 * decoding, because finalizers can call back into pb at that point.
 */
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include "PbFixture.h"
#include "luabind/modules/pb/ProtoCompiler.h"

namespace lumora::luabind::pb::test {
namespace {

namespace gpb = google::protobuf;

// The game schema built in C++, to read what Lua wrote and write what Lua reads.
struct NativeSchema {
    // The members are built before this body runs, so the pool is ready although it is declared
    // further down. Failures are reported with EXPECT because ASSERT returns from its function,
    // which a constructor does not allow.
    NativeSchema() {
        std::string bytes, error;
        EXPECT_TRUE(ProtoCompiler::Compile({{"game.proto", kGameProto}}, bytes, error)) << error;
        gpb::FileDescriptorSet set;
        EXPECT_TRUE(set.ParseFromString(bytes));
        // BuildFile gives null when a file has an error or imports one the pool does not hold yet,
        // so the set has to list imports before the files that use them.
        for (const auto& f : set.file()) EXPECT_NE(pool.BuildFile(f), nullptr);
    }
    // The caller owns the message but must destroy it before this object, since a dynamic message
    // relies on its factory and pool. The type is a full name the pool knows, such as game.Player;
    // the lookup is used without a check.
    std::unique_ptr<gpb::Message> New(const char* type) {
        return std::unique_ptr<gpb::Message>(
            factory.GetPrototype(pool.FindMessageTypeByName(type))->New());
    }
    gpb::DescriptorPool pool;
    // Declared after the pool so that it is destroyed first, as it builds its prototypes from the
    // pool's descriptors.
    gpb::DynamicMessageFactory factory{&pool};
};

using PbRoundTrip = PbFixture;

TEST_F(PbRoundTrip, EnumRepeatedNestedAndInt64AboveDoublePrecision) {
    // A double holds integers exactly up to 2^53 = 9007199254740992. That value comes back as a
    // number in stamp, while chips, one higher, has to travel as a decimal string. ASSERT stops
    // the test here because the checks below need the bytes global.
    ASSERT_EQ(Run(R"(
    player = {
      name = "ada", chips = "9007199254740993",
      hand = { { suit = "HEARTS", rank = 12 }, { suit = "SPADES", rank = 1 } },
      scores = { 3, -7, 2147483647 },
      bets = { red = 5, black = "-9223372036854775808" },
      seat = { table = 4, chair = 2 },
      email = "ada@example.com",
      id = "18446744073709551615", avatar = "\0\1\2\255",
      ratio = 0.25, speed = 1.5, online = true,
      delta = -3, stamp = 9007199254740992, offset = -9007199254740992,
      suits = { "SPADES", "HEARTS" },
      cards = { [7] = { suit = "SPADES", rank = 7 } },
    }
    bytes = pb.encode("game.Player", player)
    local back = pb.decode("game.Player", bytes)
    player.contact = "email"   -- decode names the set member of each oneof
    same(back, player)
  )"),
              "");

    // What Lua wrote is what the library reads, to the last bit of every 64-bit value.
    NativeSchema native;
    auto msg = native.New("game.Player");
    ASSERT_TRUE(msg->ParseFromString(GlobalString("bytes")));
    // There is no generated class for the schema, so fields are looked up by name and read through
    // reflection.
    const gpb::Descriptor* d = msg->GetDescriptor();
    const gpb::Reflection* r = msg->GetReflection();
    EXPECT_EQ(r->GetInt64(*msg, d->FindFieldByName("chips")), 9007199254740993LL);
    EXPECT_EQ(r->GetUInt64(*msg, d->FindFieldByName("id")), 18446744073709551615ULL);
    // The explicit length is needed because the first byte is zero, which would otherwise end the
    // literal at once.
    EXPECT_EQ(r->GetString(*msg, d->FindFieldByName("avatar")), std::string("\0\1\2\xff", 4));
    EXPECT_EQ(r->FieldSize(*msg, d->FindFieldByName("hand")), 2);
    // Reflection counts from 0, so index 1 is the second card of the Lua list, the SPADES one,
    // whose enum number is 2.
    const gpb::Message& card = r->GetRepeatedMessage(*msg, d->FindFieldByName("hand"), 1);
    EXPECT_EQ(
        card.GetReflection()->GetEnumValue(card, card.GetDescriptor()->FindFieldByName("suit")), 2);
}

// An empty table encodes to no bytes at all, and empty or omitted bytes decode to an empty table.
// In the card with only a rank, suit stays nil instead of appearing with its zero value.
TEST_F(PbRoundTrip, AbsentFieldsStayAbsentAndEmptyTableIsEmptyMessage) {
    EXPECT_EQ(Run(R"(
    assert(pb.encode("game.Player", {}) == "")
    same(pb.decode("game.Player", ""), {})
    same(pb.decode("game.Player"), {})
    -- proto3 zero values are not on the wire, so they decode absent
    same(pb.decode("game.Player", pb.encode("game.Player", { chips = 0, name = "", scores = {} })), {})
    same(pb.decode("game.Card", pb.encode("game.Card", { rank = 3 })), { rank = 3 })
  )"),
              "");
}

// A script may keep its own data in a message table: string, integer and boolean keys that name no
// field are dropped without an error, and only rank comes back.
TEST_F(PbRoundTrip, KeysThatAreNotFieldsAreIgnored) {
    EXPECT_EQ(Run(R"(
    local t = { rank = 3, note = "kept by the script only", [1] = "array part", [true] = 1 }
    same(pb.decode("game.Card", pb.encode("game.Card", t)), { rank = 3 })
  )"),
              "");
}

TEST_F(PbRoundTrip, DecodesWhatTheLibraryWrote) {
    NativeSchema native;
    auto msg = native.New("game.Player");
    const gpb::Descriptor* d = msg->GetDescriptor();
    const gpb::Reflection* r = msg->GetReflection();
    // One below -2^53, so Lua must receive it as a string; the split between numbers and strings
    // holds for negative values too.
    r->SetInt64(msg.get(), d->FindFieldByName("chips"), -9007199254740993LL);
    r->SetString(msg.get(), d->FindFieldByName("phone"), "555");
    r->AddEnumValue(msg.get(), d->FindFieldByName("suits"), 1);
    r->AddEnumValue(msg.get(), d->FindFieldByName("suits"), 9);  // open enum: kept as a number
    SetGlobalString("bytes", msg->SerializeAsString());
    EXPECT_EQ(Run(R"(
    same(pb.decode("game.Player", bytes),
         { chips = "-9007199254740993", phone = "555", contact = "phone", suits = { "HEARTS", 9 } })
  )"),
              "");
}

// The two tables get the same 50 keys in opposite orders, so walking them in Lua may visit the
// keys differently.
TEST_F(PbRoundTrip, SameMessageEncodesToSameBytes) {
    // Map entries are written in key order, so equal tables give equal bytes.
    EXPECT_EQ(Run(R"(
    local a = { bets = {} }
    local b = { bets = {} }
    for i = 1, 50 do a.bets["k" .. i] = i end
    for i = 50, 1, -1 do b.bets["k" .. i] = i end
    assert(pb.encode("game.Player", a) == pb.encode("game.Player", b))
  )"),
              "");
}

// Each round drops a proxy whose finalizer runs a full encode and decode. The low pause and high
// step multiplier keep the collector busy, so that finalizers fall inside the outer decode; state
// shared between the two calls would show up as a wrong name, hand or score. The final collection
// runs finalizers still waiting.
TEST_F(PbRoundTrip, FinalizersCallingPbDuringDecodeDoNotDisturbIt) {
    // Finalizers run inside the allocations decode makes; they use the same types.
    EXPECT_EQ(Run(R"(
    local bytes = pb.encode("game.Player", { name = "x", hand = { { rank = 1 }, { rank = 2 } }, scores = { 1, 2, 3 } })
    local function arm()
      local p = newproxy(true)
      getmetatable(p).__gc = function()
        local t = pb.decode("game.Player", pb.encode("game.Player", { name = "inner", scores = { 9 } }))
        assert(t.name == "inner")
      end
    end
    collectgarbage("setpause", 1)
    collectgarbage("setstepmul", 1000)
    for i = 1, 2000 do
      arm()
      local t = pb.decode("game.Player", bytes)
      assert(t.name == "x" and #t.hand == 2 and t.scores[3] == 3)
    end
    collectgarbage("setpause", 200)
    collectgarbage("setstepmul", 200)
    collectgarbage()
  )"),
              "");
}

}  // namespace
}  // namespace lumora::luabind::pb::test

namespace lumora::luabind::pb::test {
namespace {

// Here the finalizer clears the loaded types, which can strike during a call or between calls.
// Each round therefore reloads the schema if it is gone and accepts a full result, a refusal to
// change the types, or an unknown name. When collection happens is not fixed, so only a nonzero
// count of decoded messages is required, which keeps the test from passing on errors alone.
TEST_F(PbFixture, FinalizerChangingTypesDuringDecodeGetsAnErrorNotACrash) {
    EXPECT_EQ(Run(R"(
    local bytes = pb.encode("game.Player", { name = "x", hand = { { rank = 1 } }, scores = { 1, 2 } })
    local function arm()
      local p = newproxy(true)
      getmetatable(p).__gc = function() pb.clear() end
    end
    collectgarbage("setpause", 1)
    collectgarbage("setstepmul", 1000)
    local refused, decoded = 0, 0
    for i = 1, 500 do
      arm()
      local known, name = pcall(pb.type, "game.Player")
      if not (known and name) then pcall(protoc.load, GAME_PROTO, "game.proto") end
      local ok, t = pcall(pb.decode, "game.Player", bytes)
      -- the other functions read types between allocations too
      for _, call in ipairs({ function() for _ in pb.types() do end end,
                              function() for _ in pb.fields("game.Player") do end end,
                              function() return pb.type("game.Player") end,
                              function() return pb.defaults("game.Player") end,
                              function() return pb.enum("game.Suit", 1) end }) do
        local fine, err = pcall(call)
        assert(fine or err:find("cannot change the loaded types") or err:find("unknown"), err)
      end
      if ok then
        assert(t.name == "x" and t.hand[1].rank == 1)
        decoded = decoded + 1
      elseif t:find("cannot change the loaded types") then
        refused = refused + 1
      else
        assert(t:find("unknown message type") or t:find("unknown"), t)
      end
    end
    collectgarbage("setpause", 200)
    collectgarbage("setstepmul", 200)
    collectgarbage()
    assert(decoded > 0)
  )"),
              "");
}

}  // namespace
}  // namespace lumora::luabind::pb::test

namespace lumora::luabind::pb::test {
namespace {

// Map keys follow the same rule as values: 5 returns as a number and 9007199254740993 as a string.
// Zero values inside maps and lists survive, so flags[false] decodes as NONE and the empty blob
// keeps its place, unlike a plain proto3 field set to zero. The nested enum is found under its
// full name, k.Box.Color.
TEST_F(PbFixture, PresenceKeysAndNestedEnums) {
    EXPECT_EQ(Run(R"(
    assert(protoc.load([[
      syntax = "proto3";
      package k;
      message Box {
        enum Color { NONE = 0; RED = 1; }
        optional int32 count = 1;          // explicit presence: a set zero is kept
        map<int64, string> by_id = 2;
        map<bool, Color> flags = 3;
        map<uint32, Box> children = 4;
        repeated bytes blobs = 5;
        repeated int64 big = 6;
      }
    ]], "box.proto"))
    local box = {
      count = 0,
      by_id = { [5] = "five", ["9007199254740993"] = "big" },
      flags = { [true] = "RED", [false] = "NONE" },
      children = { [1] = { count = 2 } },
      blobs = { "\0", "" },
      big = { 1, "-9007199254740993", 2^53 },
    }
    same(pb.decode("k.Box", pb.encode("k.Box", box)), box)
    same(pb.decode("k.Box", pb.encode("k.Box", {})), {})
    assert(pb.enum("k.Box.Color", "RED") == 1)
  )"),
              "");
}

}  // namespace
}  // namespace lumora::luabind::pb::test
