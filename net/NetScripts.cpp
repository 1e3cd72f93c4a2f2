/*
 * Selects the script implementation: the one set, which is not owned here, or else a static
 * Lua-backed one, so CurrentNetScripts never returns null.
 */
#include "net/NetScripts.h"

#include <atomic>

#include "net/LuaNetScripts.h"

namespace lumora {

namespace {
std::atomic<NetScripts*> g_scripts{nullptr};
}

NetScripts* CurrentNetScripts() {
    static LuaNetScripts lua;
    NetScripts* s = g_scripts.load();
    return s ? s : &lua;
}

void SetNetScripts(NetScripts* scripts) {
    g_scripts = scripts;
}

}  // namespace lumora
