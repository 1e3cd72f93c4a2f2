/*
 * Tests the calls that inspect and manage loaded schemas: looking up types and fields, clearing,
 * reloading and loading from disk. Most tests start from the game schema of the fixture, change
 * the set of loaded types from Lua and then encode or look up a type to see what remains. A
 * recurring rule is that a load takes effect as a whole or not at all, so types from before a
 * failed load must still work.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "PbFixture.h"

namespace lumora::luabind::pb::test {
namespace {

using PbIntrospection = PbFixture;

TEST_F(PbIntrospection, TypeNamesAType) {
    // A type name is accepted with or without the leading dot, but the full name comes back with
    // it.
    EXPECT_EQ(Run(R"(
    local name, base, kind = pb.type("game.Player.Seat")
    assert(name == ".game.Player.Seat" and base == "Seat" and kind == "message", name)
    name, base, kind = pb.type(".game.Suit")
    assert(name == ".game.Suit" and base == "Suit" and kind == "enum")
    assert(pb.type("game.Nope") == nil)
  )"),
              "");
}

TEST_F(PbIntrospection, TypesListsEveryLoadedType) {
    // BetsEntry appears nowhere in the schema text: protobuf generates such a nested message for
    // each map field, here for bets, and it is listed like the others.
    EXPECT_EQ(Run(R"(
    local seen = {}
    for name, base, kind in pb.types() do seen[name] = kind end
    assert(seen[".game.Suit"] == "enum")
    assert(seen[".game.Card"] == "message")
    assert(seen[".game.Player"] == "message")
    assert(seen[".game.Player.Seat"] == "message")
    assert(seen[".game.Player.BetsEntry"] == "message")
    assert(seen[".game.Node"] == "message")
  )"),
              "");
}

TEST_F(PbIntrospection, FieldAndFieldsDescribeFields) {
    // A message field has no default, so its row contains a nil; row stores the count in n because
    // # is unreliable on a table with holes. Fields can be looked up by name or number, so 3 finds
    // hand. An enum default is given by name, and a map field has the label "map" although it is
    // encoded as repeated entries.
    EXPECT_EQ(Run(R"(
    local function row(...) return { n = select("#", ...), ... } end
    same(row(pb.field("game.Player", "chips")), { n = 5, "chips", 2, "int64", 0, "optional" })
    same(row(pb.field("game.Player", 3)), { n = 5, "hand", 3, ".game.Card", nil, "repeated" })
    same(row(pb.field("game.Card", "suit")), { n = 5, "suit", 1, ".game.Suit", "SUIT_NONE", "optional" })
    same(row(pb.field("game.Player", "bets")), { n = 5, "bets", 5, ".game.Player.BetsEntry", nil, "map" })
    assert(pb.field("game.Player", "nope") == nil)
    local names = {}
    for name, number, type, default, label in pb.fields("game.Card") do
      names[#names + 1] = name .. "=" .. number .. ":" .. type .. ":" .. tostring(default) .. ":" .. label
    end
    same(names, { "suit=1:.game.Suit:SUIT_NONE:optional", "rank=2:int32:0:optional" })
  )"),
              "");
}

TEST_F(PbIntrospection, ClearForgetsOneTypeOrAll) {
    // Clearing one type hides it from lookup, listing and encoding by name, but Player still holds
    // its cards and goes on working. The second clear returns false because the name is already
    // gone. Without an argument everything is dropped, so the schema has to be loaded again before
    // the last check. There \16\1 is field 2 as a varint with value 1, that is rank = 1.
    EXPECT_EQ(Run(R"(
    assert(pb.clear("game.Card") == true)
    assert(pb.type("game.Card") == nil)
    assert(not pcall(pb.encode, "game.Card", {}))
    for name in pb.types() do assert(name ~= ".game.Card") end
    -- types that use it keep working
    same(pb.decode("game.Player", pb.encode("game.Player", { hand = { { rank = 2 } } })), { hand = { { rank = 2 } } })
    assert(pb.clear("game.Card") == false)
    -- loading its file again brings it back
    assert(protoc.load(GAME_PROTO, "game.proto"))
    assert(pb.type("game.Card"))
    pb.clear()
    assert(pb.type("game.Player") == nil)
    local n = 0
    for _ in pb.types() do n = n + 1 end
    assert(n == 0)
    assert(protoc.load(GAME_PROTO, "game.proto"))
    assert(pb.encode("game.Card", { rank = 1 }) == "\16\1")
  )"),
              "");
}

TEST_F(PbIntrospection, ReloadedFileWithOtherContentsReplacesTheOld) {
    // Both loads use the file name v.proto, which makes the second a replacement and not a clash
    // over v.M. The third result of pb.field is the type, so x must change from int32 to string.
    EXPECT_EQ(Run(R"(
    assert(protoc.load('syntax = "proto3"; package v; message M { int32 x = 1; }', "v.proto"))
    assert(pb.field("v.M", "x") and select(3, pb.field("v.M", "x")) == "int32")
    assert(protoc.load('syntax = "proto3"; package v; message M { string x = 1; int32 y = 2; }', "v.proto"))
    assert(select(3, pb.field("v.M", "x")) == "string")
    same(pb.decode("v.M", pb.encode("v.M", { x = "s", y = 2 })), { x = "s", y = 2 })
    -- game types survived the rebuild
    assert(pb.encode("game.Card", { rank = 1 }) == "\16\1")
  )"),
              "");
}

TEST_F(PbIntrospection, FailedReplacementKeepsWhatWasLoaded) {
    // use.proto refers to r.Base, so the replacement can't be accepted without breaking it. After
    // the refusal the old types must still encode, and r.Other from the rejected file must not
    // appear.
    EXPECT_EQ(Run(R"(
    assert(protoc.load({
      ["base.proto"] = 'syntax = "proto3"; package r; message Base { int32 x = 1; }',
      ["use.proto"] = 'syntax = "proto3"; package r; import "base.proto"; message Use { Base b = 1; }',
    }))
    -- base.proto without Base would break use.proto
    local ok, err = protoc.load('syntax = "proto3"; package r; message Other { int32 z = 1; }', "base.proto")
    assert(ok == false and err:find("r.Base"), err)
    assert(pb.type("r.Base") and pb.type("r.Use") and not pb.type("r.Other"))
    same(pb.decode("r.Use", pb.encode("r.Use", { b = { x = 1 } })), { b = { x = 1 } })
  )"),
              "");
}

TEST_F(PbIntrospection, FailedLoadOfNewFilesAddsNothing) {
    // Joining two serialized sets gives one valid set with the files of both, because protobuf
    // merges repeated fields on concatenation. The good file comes first, so it may already have
    // been accepted when the clash is found and then has to be taken back. Loading it alone
    // afterwards shows that the failed attempt left nothing in its way.
    EXPECT_EQ(Run(R"(
    local set = assert(protoc.compile({
      ["ok.proto"] = 'syntax = "proto3"; package f; message Fine { int32 x = 1; }',
    }))
    -- a second file clashing with a loaded type: neither file may stay
    local clash = assert(protoc.compile('syntax = "proto3"; package game; message Card { int32 other = 1; }', "clash.proto"))
    local ok, err = pb.load(set .. clash)
    assert(ok == false and err:find("game.Card"), err)
    assert(pb.type("f.Fine") == nil)
    assert(pb.encode("game.Card", { rank = 1 }) == "\16\1")
    assert(pb.load(set))
    assert(pb.type("f.Fine"))
  )"),
              "");
}

TEST_F(PbIntrospection, LoadfileReadsASetFromDisk) {
    // The compiled set stays in a global because Run returns just an error text; GlobalString
    // fetches the bytes below.
    ASSERT_EQ(Run("SET = assert(protoc.compile('syntax = \"proto3\"; package d; message Disk { "
                  "int32 v = 1; }', 'disk.proto'))"),
              "");
    // The process id keeps test runs going on at the same time from writing to the same file.
    auto path = std::filesystem::temp_directory_path() /
                ("lumora_pb_" + std::to_string(::getpid()) + ".pb");
    {
        // Binary mode stops newline translation from altering the bytes on some platforms. The
        // inner block closes the stream, which flushes the data before pb.loadfile opens the file.
        std::ofstream out(path, std::ios::binary);
        out << GlobalString("SET");
    }
    // Passing the path as a global avoids escaping it inside Lua source, where a backslash would
    // start an escape.
    SetGlobalString("PATH", path.string());
    EXPECT_EQ(Run(R"(
    assert(pb.loadfile(PATH))
    same(pb.decode("d.Disk", pb.encode("d.Disk", { v = 4 })), { v = 4 })
  )"),
              "");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace lumora::luabind::pb::test
