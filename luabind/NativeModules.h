#pragma once

#include "luabind/Lua.h"

namespace lumora::luabind {

class LuaState;

// The native modules linked into the shell (Debian's static archives and our own "pb").
namespace NativeModules {
// "lpeg", "socket.core", "mime.core", "cjson", "cjson.safe", "pb" and "protoc",
// all into package.preload.
void PreloadAll(LuaState& s);
// The Lua manager's opening order: pb, lpeg, bit, the socket core; with debug also socket.core
// and mime.core as preloads; cjson opened twice, as "cjson" and "cjson.safe".
void OpenForHost(LuaState& s, bool debugMode);
}  // namespace NativeModules

}  // namespace lumora::luabind
