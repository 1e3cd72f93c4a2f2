/*
 * Gives each test its own engine shell, Lua manager, network manager and script folder, and short
 * helpers to run chunks and step frames. The event queue, the socket client and the net scripts
 * are process-wide, so SetUp resets them before a test uses them. The Lua manager has to be
 * created first, because L() reaches the Lua state through it. TearDown then checks that the test
 * left the Lua stack balanced.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LoopbackServer.h"
#include "RecordingScripts.h"
#include "core/AppConst.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "luabind/LuaState.h"
#include "luabind/Push.h"
#include "luabind/StackGuard.h"
#include "luahost/LuaLoader.h"
#include "luahost/LuaManager.h"
#include "net/NetEventQueue.h"
#include "net/NetScripts.h"
#include "net/NetworkManager.h"
#include "net/SocketClient.h"
#include "support/ShellFixture.h"

namespace nettest {

// The real Lua manager and the network manager on the manager host object of a real engine
// (global `netMgr` in Lua), with a script folder in a temp directory.
class NetLuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The violation count belongs to the process, so TearDown compares it with this starting
        // value and not with zero.
        violations_ = lumora::luabind::StackGuard::violations();
        lumora::NetEventQueue::Shared().Clear();
        lumora::SocketClient::ResetForTest();
        lumora::SetNetScripts(nullptr);
        // The process id keeps test processes that run side by side out of each other's folder.
        scripts_ = fs::temp_directory_path() / ("lumora-net-lua-" + std::to_string(::getpid()));
        fs::remove_all(scripts_);
        fs::create_directories(scripts_ / "Logic" / "DeBugMsg");
        luaMgr = host->AddComponent<lumora::LuaManager>();
        shell.managers().Add("LuaManager", luaMgr);
        luaMgr->loader->AddSearchPath(scripts_.string());
        manager = host->AddComponent<lumora::NetworkManager>();
        shell.managers().Add("NetworkManager", manager);
        lumora::luabind::PushObject(L(), manager);
        // Pops the pushed manager, so the stack is back at the height of 0 that TearDown expects.
        lua_setglobal(L(), "netMgr");
    }
    void TearDown() override {
        // The stack checks come before the resets, since L() needs luaMgr.
        EXPECT_EQ(lua_gettop(L()), 0);
        EXPECT_EQ(lumora::luabind::StackGuard::violations(), violations_)
            << "a binding call left the stack unbalanced";
        manager.reset();
        luaMgr.reset();
        host.reset();
        // With an error code, a failed removal doesn't throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(scripts_, ec);
        lumora::NetEventQueue::Shared().Clear();
    }

    void WriteScript(const std::string& name, const std::string& text) {
        std::ofstream(scripts_ / (name + ".lua")) << text;
    }

    lua_State* L() { return luaMgr->getLuaState()->L(); }

    // A chunk that returns nothing gives a default Value. Lua errors aren't caught, so they fail
    // the test.
    lumora::engine::Value Run(const std::string& chunk) {
        auto r = luaMgr->DoString(chunk, "test");
        return r.empty() ? lumora::engine::Value() : r[0];
    }
    // Catches only LuaException; an empty result means that the chunk raised nothing.
    std::string ErrorOf(const std::string& chunk) {
        try {
            luaMgr->DoString(chunk, "test");
        } catch (const lumora::luabind::LuaException& e) {
            return e.message();
        }
        return "";
    }
    void RunFrame() { engine.Step(1.f / 60.f); }
    bool WaitForEvents(size_t n) {
        return lumora::NetEventQueue::Shared().WaitForCount(n,
                                                            std::chrono::milliseconds(kWaitMillis));
    }

    // Members are initialized in declaration order: shell must stay above engine, and engine above
    // host, which is created with it.
    lumora::testing::FreshShell shell;
    LogCapture log;
    lumora::engine::Engine& engine = shell.engine();
    std::shared_ptr<lumora::engine::GameObject> host =
        lumora::engine::GameObject::Create("GameManager", engine);
    std::shared_ptr<lumora::LuaManager> luaMgr;
    std::shared_ptr<lumora::NetworkManager> manager;

private:
    std::filesystem::path scripts_;
    int violations_ = 0;
};

}  // namespace nettest
