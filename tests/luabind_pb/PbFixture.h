/*
 * Provides the Lua state, the game schema and the helpers that the pb tests share. SetUp opens the
 * libraries, registers the two modules and runs a chunk that loads the schema and defines same;
 * TearDown closes the state, so nothing carries over between tests. Run executes a chunk and turns
 * its outcome into a string, while GlobalString and SetGlobalString move byte strings between C++
 * and Lua through globals. A derived fixture that overrides SetUp must call this one before it
 * uses L.
 */
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "luabind/modules/pb/pb.h"

namespace lumora::luabind::pb::test {

// A game schema touching every kind of field the module maps.
inline const char* kGameProto = R"(
syntax = "proto3";
package game;

enum Suit { SUIT_NONE = 0; HEARTS = 1; SPADES = 2; }

message Card {
  Suit suit = 1;
  int32 rank = 2;
}

message Player {
  message Seat { int32 table = 1; int32 chair = 2; }
  string name = 1;
  int64 chips = 2;
  repeated Card hand = 3;
  repeated int32 scores = 4;
  map<string, int64> bets = 5;
  Seat seat = 6;
  oneof contact { string email = 7; string phone = 8; }
  uint64 id = 9;
  bytes avatar = 10;
  double ratio = 11;
  float speed = 12;
  bool online = 13;
  sint64 delta = 14;
  fixed64 stamp = 15;
  sfixed64 offset = 16;
  repeated Suit suits = 17;
  map<int32, Card> cards = 18;
}

message Node { Node next = 1; int32 value = 2; }
)";

// A fresh Lua state with "pb" and "protoc" in package.preload and required as globals, the
// game schema loaded, and `same(a, b)`, a deep comparison that raises naming the first
// difference.
class PbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        L = luaL_newstate();
        luaL_openlibs(L);
        lua_getglobal(L, "package");
        lua_getfield(L, -1, "preload");
        // An entry in package.preload lets require find the module without searching the disk.
        // After each push the table sits at -2, which is why setfield uses that index.
        lua_pushcfunction(L, luaopen_pb);
        lua_setfield(L, -2, "pb");
        lua_pushcfunction(L, luaopen_protoc);
        lua_setfield(L, -2, "protoc");
        lua_pop(L, 2);
        lua_pushstring(L, kGameProto);
        lua_setglobal(L, "GAME_PROTO");
        // same needs two loops: the first walks the keys of a and compares their values, the
        // second finds keys that exist in b alone. The path grows on the way down, so a mismatch
        // reads like "value.hand.1.rank: 1 vs 2". Level 0 keeps Lua from putting a source position
        // in front.
        ASSERT_EQ(Run(R"(
      package.cpath = ""
      pb = require "pb"
      protoc = require "protoc"
      assert(protoc.load(GAME_PROTO, "game.proto"))
      function same(a, b, path)
        path = path or "value"
        if type(a) ~= type(b) then error(path .. ": " .. type(a) .. " vs " .. type(b), 0) end
        if type(a) ~= "table" then
          if a ~= b then error(path .. ": " .. tostring(a) .. " vs " .. tostring(b), 0) end
          return
        end
        for k, v in pairs(a) do same(v, b[k], path .. "." .. tostring(k)) end
        for k in pairs(b) do
          if a[k] == nil then error(path .. "." .. tostring(k) .. ": absent on the left", 0) end
        end
      end
    )"),
                  "");
    }

    void TearDown() override { lua_close(L); }

    // Runs a chunk; "" on success, else the error message. The stack must come back as it was.
    std::string Run(const std::string& code) {
        int top = lua_gettop(L);
        std::string error;
        // A failed load and a failed call both leave one message on the stack, and the || skips
        // the call if loading failed. One pop therefore cleans up in either case. The explicit
        // size lets the code contain zero bytes.
        if (luaL_loadbuffer(L, code.data(), code.size(), "=test") || lua_pcall(L, 0, 0, 0)) {
            const char* msg = lua_tostring(L, -1);
            error = msg ? msg : "(non-string error)";
            // An empty result means success, so an error with an empty message needs a text of its
            // own.
            if (error.empty()) error = "(empty error)";
            lua_pop(L, 1);
        }
        EXPECT_EQ(lua_gettop(L), top) << code;
        return error;
    }

    std::string GlobalString(const char* name) {
        lua_getglobal(L, name);
        size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        // Copies with the length, since encoded bytes may contain zeros, and before the pop, after
        // which Lua may free its string. A global that is neither a string nor a number gives an
        // empty result.
        std::string out = s ? std::string(s, n) : std::string();
        lua_pop(L, 1);
        return out;
    }

    void SetGlobalString(const char* name, const std::string& value) {
        lua_pushlstring(L, value.data(), value.size());
        lua_setglobal(L, name);
    }

    lua_State* L = nullptr;
};

}  // namespace lumora::luabind::pb::test
