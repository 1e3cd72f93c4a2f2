/*
 * Holds the process-wide settings of the Lua binding. Until Reset runs, the folders are empty,
 * while osDir and the two flags already have their defaults.
 */
#include "luahost/LuaConst.h"

#include "core/AppConst.h"
#include "engine/core/Engine.h"

namespace lumora {

std::string LuaConst::luaDir;
std::string LuaConst::bindingDir;
std::string LuaConst::osDir = "Android";
std::string LuaConst::luaResDir;
std::string LuaConst::zbsDir;
bool LuaConst::openLuaSocket = true;
bool LuaConst::openLuaDebugger = false;

namespace {
// "{0}/{1}/Lua" with the persistent data folder and the OS folder.
std::string Format(const std::string& pattern, const std::string& a, const std::string& b) {
    std::string s = pattern;
    // Replaces the first occurrence of each three-character key: "/data" and "Android" turn
    // "{0}/{1}/Lua" into "/data/Android/Lua".
    for (auto [key, value] : {std::pair<const char*, const std::string*>{"{0}", &a}, {"{1}", &b}}) {
        auto at = s.find(key);
        if (at != std::string::npos) s.replace(at, 3, *value);
    }
    return s;
}
}  // namespace

void LuaConst::Reset(engine::Engine& e) {
    luaDir = AppConst::FrameworkRoot(e) + "/Lua";
    bindingDir = AppConst::FrameworkRoot(e) + "/LuaBind/Lua";
    // Must be set before luaResDir, which is built from it, as zbsDir is from luaResDir.
    osDir = "Android";
    luaResDir = Format("{0}/{1}/Lua", e.application().persistentDataPath(), osDir);
    zbsDir = luaResDir + "/mobdebug/";
    openLuaSocket = true;
    openLuaDebugger = false;
}

}  // namespace lumora
