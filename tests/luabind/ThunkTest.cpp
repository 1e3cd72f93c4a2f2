/*
 * Checks the templated thunks on a live and then a destroyed LbSquare, and checks that a coroutine
 * stays suspended on a request until its isDone turns true. Both tests drive Lua chunks through
 * the fixture and read the results back in C++.
 */
#include "LuaFixture.h"
#include "TestClasses.h"
#include "luabind/Coroutines.h"
#include "luabind/Push.h"

TEST_F(LuaTest, TemplatedThunksCheckArgumentsSelfAndLifetime) {
    auto q = std::make_shared<LbSquare>();
    lumora::luabind::PushObject(lua.L(), q);
    lua_setglobal(lua.L(), "q");
    // The square starts with 4 sides, so growing by 2 returns 6, and label then reads the changed
    // value.
    EXPECT_EQ(Run("return q:Grow(2)").AsInteger(), 6);
    EXPECT_EQ(Run("return q.label").AsText(), "sq6");
    struct Case {
        const char* chunk;
        const char* error;
    };
    const Case cases[] = {
        {"q:Grow('x')", "bad argument #1 (integer expected, got string)"},
        {"q:Grow(-1)", "cannot shrink"},
        {"q.Grow(5, 1)", "bad self (LbSquare expected, got number)"},
        {"q.Grow(LbShape(), 1)", "bad self (LbSquare expected, got LbShape)"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.chunk).find(c.error), std::string::npos)
            << c.chunk << ": " << ErrorOf(c.chunk);
    // The shared pointer q still owns the C++ object here, so the error has to come from the
    // destroyed mark and not from a freed object.
    q->MarkDestroyed();
    EXPECT_NE(ErrorOf("q:Grow(1)").find("attempt to use a destroyed LbSquare"), std::string::npos);
    EXPECT_NE(ErrorOf("return q.label").find("attempt to use a destroyed LbSquare"),
              std::string::npos);
}

TEST_F(LuaTest, YieldWaitsForARequest) {
    Run(R"(
        req = { isDone = false }
        StartCoroutine(function() Yield(req) resumed = true end)
    )");
    auto* co = lua.coroutines();
    // Three full frames pass with isDone false, which shows that the coroutine waits on the flag
    // and not just for the next frame.
    for (int i = 0; i < 3; ++i) {
        co->OnFrame(i);
        co->OnEndOfFrame();
    }
    EXPECT_TRUE(Run("return resumed == nil").AsBool());
    Run("req.isDone = true");
    co->OnFrame(4);
    EXPECT_TRUE(Run("return resumed").AsBool());
}
