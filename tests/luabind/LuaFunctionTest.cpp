/*
 * Covers the C++ handle to a Lua function: the ways to call it, the errors it passes on, and when
 * it lets go of the function. A handle holds its function through a registry reference, which is
 * given back at once by Dispose, or at the state's next Collect when the handle is merely dropped.
 */
#include "LuaFixture.h"

using lumora::engine::Value;
using namespace lumora::luabind;

TEST_F(LuaTest, LuaFunctionCallInvokeAndStaged) {
    Run("calls = 0 function add(a, b) calls = calls + 1 return a + b, 'second' end");
    auto f = lua.GetFunction("add");
    ASSERT_TRUE(f);
    auto r = f->Call({Value(2), Value(3)});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].AsInteger(), 5);
    f->Invoke(1, 2);
    EXPECT_EQ(f->InvokeR(4, 4).AsInteger(), 8);
    // The staged form: arguments are pushed by hand between BeginPCall and PCall, and the results
    // stay on the stack from resultBase until EndPCall. Here 10 + 1 gives 11, followed by
    // 'second', so two results.
    f->BeginPCall();
    lua_pushnumber(f->L(), 10);
    lua_pushnumber(f->L(), 1);
    f->PCall();
    EXPECT_EQ(f->resultCount(), 2);
    EXPECT_EQ(lua_tonumber(f->L(), f->resultBase()), 11);
    f->EndPCall();
    f->EndPCall();  // nothing open: no effect
    // One call each from Call, Invoke, InvokeR and PCall makes four.
    EXPECT_EQ(Run("return calls").AsInteger(), 4);
}

TEST_F(LuaTest, LuaFunctionErrorsCarryMessageAndTraceback) {
    Run("function bad(x) error('bad ' .. x) end");
    auto f = lua.GetFunction("bad");
    try {
        f->Call({Value("input")});
        FAIL();
    } catch (const LuaException& e) {
        EXPECT_NE(e.message().find("bad input"), std::string::npos);
        EXPECT_NE(e.traceback().find("stack traceback"), std::string::npos);
    }
    EXPECT_THROW(f->Invoke(1), LuaException);
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST_F(LuaTest, DisposeReleasesNowDropReleasesAtSafePoint) {
    // The table has weak values, so it does not keep the function alive. After a full collection,
    // probe[1] is nil exactly when no reference is left elsewhere.
    Run("probe = setmetatable({}, {__mode = 'v'}) probe[1] = function() end");
    lua_State* L = lua.L();
    auto f = lua.DoString("return probe[1]")[0].AsFunction();
    ASSERT_TRUE(f && f->IsValid());
    auto* lf = dynamic_cast<LuaFunction*>(f.get());
    int ref = lf->ref();
    f->Dispose();
    EXPECT_FALSE(f->IsValid());
    EXPECT_THROW(f->Call({}), LuaException);
    lua.FullGC();
    EXPECT_TRUE(Run("return probe[1] == nil").AsBool());
    (void)ref;

    Run("probe[1] = function() end");
    auto g = lua.DoString("return probe[1]")[0].AsFunction();
    int gref = dynamic_cast<LuaFunction*>(g.get())->ref();
    g.reset();  // drop: still held until the safe point
    lua.FullGC();
    EXPECT_FALSE(Run("return probe[1] == nil").AsBool());
    // Reads the registry slot by the number saved before the drop, showing that the reference
    // itself is still there.
    lua_rawgeti(L, LUA_REGISTRYINDEX, gref);
    EXPECT_TRUE(lua_isfunction(L, -1));
    lua_pop(L, 1);
    // Collect is the safe point that frees the references of dropped handles; only then can the
    // collector clear the weak entry.
    lua.Collect();
    lua.FullGC();
    EXPECT_TRUE(Run("return probe[1] == nil").AsBool());
}

TEST_F(LuaTest, CallFunctionByDottedName) {
    Run("GlobalListener = { OnDrag = function(x, y) return x + y end }");
    auto r = lua.CallFunction("GlobalListener.OnDrag", {Value(1), Value(2)});
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)[0].AsInteger(), 3);
    // A missing member or a missing table on the path gives an empty result, not an exception.
    EXPECT_FALSE(lua.CallFunction("GlobalListener.Missing", {}));
    EXPECT_FALSE(lua.CallFunction("NoTable.OnDrag", {}));
    EXPECT_FALSE(lua.GetFunction("GlobalListener"));  // a table, not a function
}

TEST_F(LuaTest, HandlesOutliveAClosedState) {
    Run("function f() end");
    auto f = lua.GetFunction("f");
    lua.Close();
    EXPECT_FALSE(f->IsValid());
    EXPECT_THROW(f->Call({}), LuaException);
    // The last handle goes after its state has closed, so dropping it must work without a live
    // state.
    f.reset();
}
