#pragma once

#include <string>

namespace lumora::engine {
class Engine;
}

namespace lumora {

// The settings the Lua binding reads. The folders derive from AppConst::FrameworkRoot() and the
// persistent data folder; Reset() computes them (the Lua manager does on creation, after the
// platform profile is installed; tests again after changing it).
class LuaConst {
public:
    static std::string luaDir;      // FrameworkRoot + "/Lua"
    static std::string bindingDir;  // the binding's own scripts: FrameworkRoot + "/LuaBind/Lua"
    static std::string osDir;       // "Android"
    static std::string luaResDir;   // "{0}/{1}/Lua" of the persistent data folder and osDir
    static std::string zbsDir;      // luaResDir + "/mobdebug/"
    static bool openLuaSocket;      // true
    static bool openLuaDebugger;    // false

    static void Reset(engine::Engine& e);
};

}  // namespace lumora
