#include "luabind/NativeModules.h"

#include "luabind/LuaState.h"

// Debian's module headers are not C++-clean; declare what we use.
extern "C" {
int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_mime_core(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
// Our protocol-buffers modules (luabind/modules/pb).
int luaopen_pb(lua_State* L);
int luaopen_protoc(lua_State* L);
}

namespace lumora::luabind {

void NativeModules::PreloadAll(LuaState& s) {
    s.Preload("lpeg", luaopen_lpeg);
    s.Preload("socket.core", luaopen_socket_core);
    s.Preload("mime.core", luaopen_mime_core);
    s.Preload("cjson", luaopen_cjson);
    s.Preload("cjson.safe", luaopen_cjson_safe);
    s.Preload("pb", luaopen_pb);
    s.Preload("protoc", luaopen_protoc);
}

void NativeModules::OpenForHost(LuaState& s, bool debugMode) {
    PreloadAll(s);  // every module stays loadable by name
    s.OpenModule("pb", luaopen_pb);
    s.OpenModule("lpeg", luaopen_lpeg);
    // "bit" is opened with the standard libraries.
    s.OpenModule("socket.core", luaopen_socket_core);
    if (debugMode) {
        s.Preload("socket.core", luaopen_socket_core);
        s.Preload("mime.core", luaopen_mime_core);
    }
    s.OpenModule("cjson", luaopen_cjson);
    s.OpenModule("cjson.safe", luaopen_cjson_safe);
}

}  // namespace lumora::luabind
