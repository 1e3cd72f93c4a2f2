#pragma once

// Entry points of the "pb" and "protoc" Lua modules, for package.preload.
struct lua_State;

extern "C" {
int luaopen_pb(lua_State* L);
int luaopen_protoc(lua_State* L);
}
