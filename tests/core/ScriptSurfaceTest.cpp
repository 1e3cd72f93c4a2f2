/*
 * Checks what can be reached by name through the reflection registry. Static fields are read and
 * written through it, and a write lands in the same C++ variable that native code uses. Static
 * functions take their arguments as an array of Value, and some also need the engine they are
 * called for.
 */
#include <gtest/gtest.h>

#include "core/AppConst.h"
#include "diagnostics/DebugLog.h"
#include "engine/reflect/ReflectError.h"
#include "engine/reflect/Registry.h"
#include "support/ShellFixture.h"

using namespace lumora;
using engine::Registry;
using engine::Value;

TEST(ScriptSurface, StaticRecordsAreReadableAndWritable) {
    lumora::testing::FreshShell shell;  // the records back at their initial values afterwards
    const auto& app = Registry::Instance().Get("AppConst");
    // The object argument is null because these fields are static.
    EXPECT_EQ(app.Get(nullptr, "AppPrefix").ToString(), AppConst::AppPrefix);
    app.Set(nullptr, "DebugMode", Value(int64_t{2}));
    EXPECT_EQ(AppConst::DebugMode, 2);
    EXPECT_EQ(app.Get(nullptr, "TimerInterval").AsInteger(), 1);

    const auto& log = Registry::Instance().Get("DebugLog");
    log.Set(nullptr, "isWriteLog", Value(true));
    EXPECT_TRUE(DebugLog::isWriteLog());
    EXPECT_TRUE(Registry::Instance().FindEnum("emLogType"));
}

TEST(ScriptSurface, UtilFunctionsByName) {
    Value args[] = {Value("a_b_c")};
    // The result is the part after the last underscore.
    EXPECT_EQ(Registry::Instance().InvokeStatic("Util", "Uid", args).ToString(), "c");
    Value md5[] = {Value("abc")};
    EXPECT_EQ(Registry::Instance().InvokeStatic("Util", "md5", md5).ToString(),
              "900150983cd24fb0d6963f7d28e17f72");
    // Lua is reached through the shell of the engine the call is made for: none, no call.
    Value call[] = {Value("GlobalListener"), Value("OnX")};
    lumora::testing::FreshShell shell;
    // With a shell the call goes through and gives nil; the same call without an engine throws
    // instead of returning nil.
    EXPECT_TRUE(
        Registry::Instance().InvokeStatic("Util", "CallMethod", call, &shell.engine()).isNil());
    EXPECT_THROW(Registry::Instance().InvokeStatic("Util", "CallMethod", call),
                 engine::ReflectError);
    for (const char* cls : {"Main", "EffectPoint", "Manager", "View", "Base", "Util"})
        EXPECT_TRUE(Registry::Instance().Find(cls)) << cls;
}
