#include "net/NetScripts.h"

#include <atomic>

namespace lumora {

namespace {
std::atomic<NetScripts*> g_scripts{nullptr};
}

NetScripts* CurrentNetScripts() { return g_scripts.load(); }
void SetNetScripts(NetScripts* scripts) { g_scripts = scripts; }

}  // namespace lumora
