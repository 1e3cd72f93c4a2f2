// Host calls as scripts make them: AndroidPaySDK.GooglePay(text) from Lua through the bridge and
// the outgoing host call into a recording host, against a hand-written lua_CFunction calling the
// same recorder directly, in the same run.
#include <memory>
#include <string>

#include "bridges/AndroidPaySDK.h"
#include "core/ShellContext.h"
#include "engine/core/Engine.h"
#include "engine/host/ScriptedHost.h"
#include "engine/scene/GameObject.h"
#include "luabind/LuaState.h"
#include "luahost/LuaManager.h"
#include "support/Bench.h"

using namespace lumora;

namespace {

std::shared_ptr<engine::ScriptedHost> g_host;

// The anchor: the text read off the stack and handed to the recorder, nothing else.
int RawGooglePay(lua_State* L) {
    size_t n = 0;
    const char* s = luaL_checklstring(L, 1, &n);
    g_host->Call("GooglePay", {std::string(s, n)}, engine::HostResultKind::None);
    return 0;
}

}  // namespace

int main() {
    constexpr int kCalls = 10'000;
    ShellContext shell;
    engine::Engine& eng = shell.engine();
    eng.console().SetPrintEnabled(false);
    auto manager = engine::GameObject::Create("GameManager", eng);
    auto lua = manager->AddComponent<LuaManager>();
    shell.managers().Add("LuaManager", lua);
    g_host = std::make_shared<engine::ScriptedHost>();
    g_host->SetAnswer("GooglePay", {});
    engine::AndroidPlayer::SetCurrentActivity(g_host);

    lua_State* L = lua->getLuaState()->L();
    lua_pushcfunction(L, RawGooglePay);
    lua_setglobal(L, "RawGooglePay");
    lua->DoString(
        "function ViaBridge(n) local f = AndroidPaySDK.GooglePay for i = 1, n do "
        "f('diamond_60') end end "
        "function ViaRaw(n) local f = RawGooglePay for i = 1, n do f('diamond_60') end end",
        "bench");

    const engine::ValueList args{engine::Value(int64_t(kCalls))};
    auto [bridge, raw] = bench::Pair(
        15, [&] { lua->CallFunction("ViaBridge", args); },
        [&] { lua->CallFunction("ViaRaw", args); });
    const size_t recorded = g_host->calls().size();
    engine::AndroidPlayer::SetCurrentActivity(nullptr);
    if (recorded != size_t(2 * 15 * kCalls)) {
        std::printf("recorded %zu calls, expected %d\n", recorded, 2 * 15 * kCalls);
        bench::Failed("bridge_host_call_vs_raw", "x", bench::Rel::AtMost, 2);
        return 1;
    }
    std::printf("10k host calls: bridge %.2f ms, hand-written %.2f ms\n", bridge * 1e3, raw * 1e3);
    return bench::Goal("bridge_host_call_vs_raw", bridge / raw, "x", bench::Rel::AtMost, 2) ? 0 : 1;
}
