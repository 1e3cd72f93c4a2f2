#pragma once

#include <gtest/gtest.h>

#include <set>

#include "core/AppConst.h"
#include "core/Env.h"
#include "core/Facade.h"
#include "core/ILuaCaller.h"
#include "core/Util.h"
#include "engine_services/TempDir.h"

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

// Each test gets its own profile below a temp folder and fresh static records.
class UtilTest : public ::testing::Test {
protected:
    void Use(lumora::engine::RuntimePlatform platform) {
        lumora::Env::Install(lumora::engine::PlatformProfile::ForPlatform(platform, dir.path()));
        lumora::Util::Reset();
    }
    void SetUp() override { Use(lumora::engine::RuntimePlatform::Android); }
    void TearDown() override {
        lumora::Facade::Reset();
        lumora::AppConst::Reset();
        lumora::Util::Reset();
        lumora::Env::Reset();
    }
    TempDir dir;
};
