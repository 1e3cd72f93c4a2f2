// Any bytes as the body of a server message: decoded by the Lua "pb" module against a small
// schema compiled once at start-up. A Lua error is the expected answer to bad bytes; a crash
// or a leak is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <lua.hpp>

#include "luabind/modules/pb/pb.h"

namespace {

// Every kind of field the decoder maps: scalars of each wire type, enums, nesting, a
// recursive type, repeated (packed and not), maps and a oneof.
const char* kProto = R"(
syntax = "proto3";
package fz;
enum Suit { SUIT_NONE = 0; HEARTS = 1; SPADES = 2; }
message Card { Suit suit = 1; int32 rank = 2; }
message Node { Node next = 1; int32 value = 2; }
message Msg {
  string name = 1;
  int64 chips = 2;
  repeated Card hand = 3;
  repeated int32 scores = 4;
  map<string, int64> bets = 5;
  Node chain = 6;
  oneof contact { string email = 7; uint32 phone = 8; }
  uint64 id = 9;
  bytes blob = 10;
  double ratio = 11;
  float speed = 12;
  bool online = 13;
  sint64 delta = 14;
  fixed64 stamp = 15;
  sfixed32 offset = 16;
  repeated Suit suits = 17;
  map<int32, Card> cards = 18;
  repeated string tags = 19;
}
)";

const char* kSetup = R"(
  package.cpath = ""
  local pb = require "pb"
  local protoc = require "protoc"
  assert(protoc.load(FUZZ_PROTO, "fz.proto"))
  FUZZ_PROTO = nil
  -- Touch what was decoded, as a script would, so lazily built values are built too.
  local function walk(v, depth)
    if type(v) ~= "table" or depth > 64 then return end
    for _, x in pairs(v) do walk(x, depth + 1) end
  end
  function fuzz_decode(bytes)
    walk(pb.decode("fz.Msg", bytes), 0)
  end
)";

lua_State* L = nullptr;

lua_State* State() {
    if (L) return L;
    L = [] {
        lua_State* s = luaL_newstate();
        luaL_openlibs(s);
        lua_getglobal(s, "package");
        lua_getfield(s, -1, "preload");
        lua_pushcfunction(s, luaopen_pb);
        lua_setfield(s, -2, "pb");
        lua_pushcfunction(s, luaopen_protoc);
        lua_setfield(s, -2, "protoc");
        lua_pop(s, 2);
        lua_pushstring(s, kProto);
        lua_setglobal(s, "FUZZ_PROTO");
        if (luaL_loadstring(s, kSetup) || lua_pcall(s, 0, 0, 0))
            abort();  // the harness itself is wrong
        // LuaJIT keeps its heap out of the leak checker's sight, so what only Lua holds would be
        // reported as leaked at exit unless the state is closed first.
        atexit([] { lua_close(L); });
        return s;
    }();
    return L;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lua_State* L = State();
    lua_getglobal(L, "fuzz_decode");
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    lua_pcall(L, 1, 0, 0);  // an error message is a fine outcome
    lua_settop(L, 0);
    return 0;
}
