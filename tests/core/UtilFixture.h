#pragma once

#include <gtest/gtest.h>

#include <set>

#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/ILuaCaller.h"
#include "core/Util.h"
#include "engine_services/TempDir.h"
#include "support/ShellFixture.h"

// A Lua side that records every call and answers from a table of defined functions.
struct RecordingLua : lumora::engine::Object, lumora::ILuaCaller {
    std::optional<lumora::engine::ValueList> CallFunction(
        const std::string& name, const lumora::engine::ValueList& args) override {
        calls.emplace_back(name, args);
        if (!defined.count(name)) return std::nullopt;
        return lumora::engine::ValueList{lumora::engine::Value("ok")};
    }
    void LuaGC() override { ++collections; }
    std::vector<std::pair<std::string, lumora::engine::ValueList>> calls;
    std::set<std::string> defined;
    int collections = 0;
};

// Each test gets a fresh shell on an Android profile below a temp folder and fresh static
// records; Use moves it to another platform (a new context, Util's cache cleared).
class UtilTest : public ::testing::Test {
protected:
    void Use(lumora::engine::RuntimePlatform platform) {
        shell.Replace(lumora::engine::PlatformProfile::ForPlatform(platform, dir.path()));
        lumora::Util::Reset();
    }
    lumora::engine::Engine& engine() { return shell.engine(); }
    TempDir dir;
    lumora::testing::FreshShell shell{lumora::engine::PlatformProfile::ForPlatform(
        lumora::engine::RuntimePlatform::Android, dir.path())};
};
