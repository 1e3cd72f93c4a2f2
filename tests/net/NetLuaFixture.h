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
#include "core/Facade.h"
#include "core/ILuaCaller.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "luabind/LuaState.h"
#include "luabind/Push.h"
#include "luabind/ScriptLoader.h"
#include "luabind/StackGuard.h"
#include "net/NetEventQueue.h"
#include "net/NetScripts.h"
#include "net/NetworkManager.h"
#include "net/SocketClient.h"

namespace nettest {

// Stands where the Lua manager will: registered as "LuaManager", it calls into the real state.
class TestLuaManager : public lumora::engine::Object, public lumora::ILuaCaller {
public:
    explicit TestLuaManager(lumora::luabind::LuaState& lua) : lua_(lua) {}
    std::optional<lumora::engine::ValueList> CallFunction(
        const std::string& name, const lumora::engine::ValueList& args) override {
        return lua_.CallFunction(name, args);
    }
    void LuaGC() override { lua_.FullGC(); }

private:
    lumora::luabind::LuaState& lua_;
};

// The real binding with every export, the network manager on a manager host object of a real
// engine (global `netMgr` in Lua), and a script folder in a temp directory.
class NetLuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        violations_ = lumora::luabind::StackGuard::violations();
        lumora::NetEventQueue::Shared().Clear();
        lumora::SocketClient::ResetForTest();
        lumora::SetNetScripts(nullptr);
        scripts_ = fs::temp_directory_path() / ("lumora-net-lua-" + std::to_string(::getpid()));
        fs::remove_all(scripts_);
        fs::create_directories(scripts_ / "Logic" / "DeBugMsg");
        lumora::luabind::ScriptLoader::Instance().AddSearchPath(scripts_.string());
        lua.OpenNativeModules();
        lua.BindClasses();
        lua.Start();
        lumora::Facade::AddManager("LuaManager", std::make_shared<TestLuaManager>(lua));
        manager = host->AddComponent<lumora::NetworkManager>();
        lumora::luabind::PushObject(lua.L(), manager);
        lua_setglobal(lua.L(), "netMgr");
    }
    void TearDown() override {
        manager.reset();
        host.reset();
        lumora::Facade::Reset();
        lumora::AppConst::DebugMode = 0;
        lumora::luabind::ScriptLoader::Instance().RemoveSearchPath(scripts_.string());
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        EXPECT_EQ(lumora::luabind::StackGuard::violations(), violations_)
            << "a binding call left the stack unbalanced";
        lua.Close();
        std::error_code ec;
        std::filesystem::remove_all(scripts_, ec);
        lumora::NetEventQueue::Shared().Clear();
    }

    void WriteScript(const std::string& name, const std::string& text) {
        std::ofstream(scripts_ / (name + ".lua")) << text;
    }

    lumora::engine::Value Run(const std::string& chunk) {
        auto r = lua.DoString(chunk, "test");
        return r.empty() ? lumora::engine::Value() : r[0];
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            lua.DoString(chunk, "test");
        } catch (const lumora::luabind::LuaException& e) {
            return e.message();
        }
        return "";
    }
    void RunFrame() { engine.Step(1.f / 60.f); }
    bool WaitForEvents(size_t n) {
        return lumora::NetEventQueue::Shared().WaitForCount(n, std::chrono::milliseconds(kWaitMillis));
    }

    LogCapture log;
    lumora::engine::Engine engine;
    std::shared_ptr<lumora::engine::GameObject> host =
        lumora::engine::GameObject::Create("GameManager", &engine);
    std::shared_ptr<lumora::NetworkManager> manager;
    lumora::luabind::LuaState lua;

private:
    std::filesystem::path scripts_;
    int violations_ = 0;
};

}  // namespace nettest
