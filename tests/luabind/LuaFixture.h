#pragma once

#include <gtest/gtest.h>

#include <string>

#include "luabind/LuaState.h"
#include "luabind/StackGuard.h"

// A state with every export, module and coroutine helper, as the Lua manager builds it. Each
// Run checks that the binding left the Lua stack as it found it.
class LuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_violations = lumora::luabind::StackGuard::violations();
        lua.OpenNativeModules();
        lua.BindClasses();
        lua.OpenCoroutines();
        lua.Start();
    }
    void TearDown() override {
        if (!lua.closed()) {
            EXPECT_EQ(lua_gettop(lua.L()), 0);
        }
        EXPECT_EQ(lumora::luabind::StackGuard::violations(), m_violations)
            << "a binding call left the stack unbalanced";
    }

    // Runs a chunk; its first result as a Value.
    lumora::engine::Value Run(const std::string& chunk) {
        auto r = lua.DoString(chunk, "test");
        EXPECT_EQ(lua_gettop(lua.L()), 0);
        return r.empty() ? lumora::engine::Value() : r[0];
    }
    // The error text a chunk raises ("" when none).
    std::string ErrorOf(const std::string& chunk) {
        try {
            lua.DoString(chunk, "test");
        } catch (const lumora::luabind::LuaException& e) {
            EXPECT_EQ(lua_gettop(lua.L()), 0);
            return e.message();
        }
        return "";
    }

    lumora::luabind::LuaState lua;

private:
    int m_violations = 0;
};
