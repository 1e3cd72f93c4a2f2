/*
 * Checks how registered C++ classes behave once exported to Lua: identity of proxies, overload
 * choice, properties, statics, inheritance, events and errors in both directions. Most tests share
 * the fixture's state: they push a C++ object into a global, run a short script and then compare
 * the script's result or the object itself. The tests outside the fixture build their own state,
 * because they need control over what is exported or how the collector is set beforehand.
 */
#include "LuaFixture.h"
#include "TestClasses.h"
#include "engine/reflect/Registry.h"
#include "luabind/ClassExport.h"
#include "luabind/Push.h"

using lumora::engine::Value;
using namespace lumora::luabind;

namespace {
void SetGlobalObject(lua_State* L, const char* name,
                     const std::shared_ptr<lumora::engine::Object>& o) {
    PushObject(L, o);
    lua_setglobal(L, name);
}
}  // namespace

TEST_F(LuaTest, OneProxyPerObject) {
    auto s = std::make_shared<LbSquare>();
    // The square is its own twin, so the method and the field both hand back the object already
    // known to Lua and must find the existing proxy.
    s->twin = s;
    SetGlobalObject(lua.L(), "sq", s);
    SetGlobalObject(lua.L(), "sq2", s);
    EXPECT_TRUE(Run("return rawequal(sq, sq2) and sq == sq:Twin() and sq.twin == sq").AsBool());
    // After the proxy is collected a new one is made, still for the same object.
    Run("sq, sq2 = nil, nil collectgarbage()");
    // The local shared pointer kept the object alive through the collection; only the Lua side had
    // to be rebuilt.
    SetGlobalObject(lua.L(), "sq", s);
    EXPECT_EQ(Run("return sq:Describe()").AsText(), "shape4");
    s->twin.reset();
}

TEST_F(LuaTest, DestroyedObjectRaisesNamingTheClass) {
    auto s = std::make_shared<LbSquare>();
    SetGlobalObject(lua.L(), "sq", s);
    // The test still holds the object, so its memory is valid. The error comes from the destroyed
    // mark, which is checked for method calls and field reads alike.
    s->MarkDestroyed();
    EXPECT_NE(ErrorOf("return sq:Describe()").find("attempt to use a destroyed LbSquare"),
              std::string::npos);
    EXPECT_NE(ErrorOf("return sq.sides").find("destroyed LbSquare"), std::string::npos);
    // tostring still answers for a destroyed object instead of raising.
    EXPECT_EQ(Run("return tostring(sq)").AsText(), "LbSquare:  (destroyed)");
}

TEST_F(LuaTest, OverloadsByCountThenLuaType) {
    SetGlobalObject(lua.L(), "s", std::make_shared<LbShape>());
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"s:Pick(5)", "int5"}, {"s:Pick('a')", "text:a"},  {"s:Pick(true)", "yes"},
        {"s:Pick(2, 3)", "5"}, {"s:Describe()", "shape3"}, {"LbShape.Describe(s)", "shape3"},
    };
    // Pick(5), Pick('a') and Pick(true) have the same argument count and differ only by Lua type,
    // while Pick(2, 3) is chosen by count and returns the sum as text. Describe gives the same
    // result with a colon or with the object passed by hand.
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string("return ") + c.call).AsText(), c.expected) << c.call;
    // The three failures read differently: no candidate fits the type, no candidate takes that
    // many arguments, or one particular argument can be named together with the expected type.
    EXPECT_NE(ErrorOf("s:Pick({})").find("no overload of 'LbShape.Pick' matches (list)"),
              std::string::npos);
    EXPECT_NE(ErrorOf("s:Pick(1, 2, 3)").find("takes 3 arguments"), std::string::npos);
    EXPECT_NE(
        ErrorOf("s:Add('x')").find("bad argument #1 to 'LbShape.Add' (integer expected, got text)"),
        std::string::npos);
    // With the dot form the first argument is the receiver, so it needs a type check of its own.
    EXPECT_NE(ErrorOf("LbShape.Describe(42)").find("needs a LbShape"), std::string::npos);
}

TEST_F(LuaTest, PropertiesFieldsAndStatics) {
    auto s = std::make_shared<LbShape>();
    SetGlobalObject(lua.L(), "s", s);
    Run("s.sides = 7 s.area = 2.5 s.password = 'pw'");
    EXPECT_EQ(s->sides, 7);
    EXPECT_DOUBLE_EQ(s->area(), 2.5);
    EXPECT_EQ(s->password, "pw");
    // 7 from the field plus 2.5 from the property gives 9.5.
    EXPECT_EQ(Run("return s.sides + s.area").AsNumber(), 9.5);
    EXPECT_TRUE(Run("return s.perimeterKnown").AsBool());
    struct Case {
        const char* chunk;
        const char* error;
    };
    const Case cases[] = {
        {"s.perimeterKnown = false", "'LbShape.perimeterKnown' is read-only"},
        {"return s.password", "'LbShape.password' is write-only"},
        {"return s.nothing", "'LbShape' has no member 'nothing'"},
        {"s.nothing = 1", "'LbShape' has no member 'nothing' to set"},
        {"s.sides = 'many'", "bad value for 'LbShape.sides' (integer expected, got text)"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.chunk).find(c.error), std::string::npos) << c.chunk;
    // The static belongs to the class and not to an object, so it is set to a known value first.
    // The script then reads 2, writes 3 and reads that back.
    LbShape::instances = 2;
    EXPECT_EQ(Run("LbShape.instances = LbShape.instances + 1 return LbShape.instances").AsInteger(),
              3);
    EXPECT_EQ(LbShape::instances, 3);
    // The dot call gives 5. The colon call also passes the class table, which must be dropped
    // before 1 and 1 are added, giving 2 and a total of 7.
    EXPECT_EQ(Run("return LbShape.Sum(2, 3) + LbShape:Sum(1, 1)").AsInteger(), 7);
    EXPECT_EQ(Run("return LbShape.version").AsText(), "1.0");
    EXPECT_EQ(Run("return LbColor.Green").AsInteger(), 2);
}

TEST_F(LuaTest, ConstructorsAndInheritance) {
    EXPECT_EQ(Run("return LbShape():Describe()").AsText(), "shape3");
    EXPECT_EQ(Run("return LbShape.New(6):Describe()").AsText(), "shape6");
    // A new square has four sides, the visited shape was built with five, and nil reaches the
    // method as no object, which gives none.
    EXPECT_EQ(Run("local q = LbSquare() return q:Describe() .. q:Visit(LbShape(5)) .. q:Visit(nil)")
                  .AsText(),
              "shape4shape5none");
    // The first call must succeed, since a square is accepted where a shape is expected. The error
    // comes from the second call, because the base class has no Visit.
    EXPECT_NE(
        ErrorOf("local q = LbSquare() q:Visit(q) LbShape():Visit(q)").find("has no member 'Visit'"),
        std::string::npos);
    // Taking the function from the class table skips the member lookup, so the receiver check has
    // to refuse a base object.
    EXPECT_NE(
        ErrorOf("LbSquare.Visit(LbShape(), nil)").find("'LbSquare.Visit' called on a LbShape"),
        std::string::npos);
    // A constructor has no member name, so the message shows the class name followed by a bare
    // dot.
    EXPECT_NE(ErrorOf("LbShape('x')").find("bad argument #1 to 'LbShape.'"), std::string::npos);
}

// A derived class reuses its base's member functions; only static methods are made per class, so
// `Derived:Static()` still drops the class table it is called on.
TEST_F(LuaTest, InheritedMembersAreTheBasesAndStaticsKnowTheDerivedTable) {
    // rawget ignores metatables, so each function must sit in the class's own table. The loop
    // collects the base's keys and strikes out those the derived table has; an empty rest means
    // that none is missing.
    EXPECT_TRUE(Run(R"(
        assert(rawequal(rawget(LbSquare, 'Describe'), rawget(LbShape, 'Describe')))
        assert(LbSquare:Sum(1, 1) == 2 and LbSquare.Sum(2, 3) == 5 and LbShape:Sum(1, 2) == 3)
        local names = {}
        for k in pairs(LbShape) do names[k] = true end
        for k in pairs(LbSquare) do names[k] = nil end
        return next(names) == nil
    )")
                    .AsBool());
}

// A class exported without its base still has every inherited member.
TEST(ClassExportAlone, DerivedClassWithoutItsBase) {
    LuaState plain;
    lua_State* L = plain.L();
    // Only the derived class is exported, and the script confirms that no LbShape global came
    // along with it.
    ClassExport::Export(L, lumora::engine::Registry::Instance().Get("LbSquare"));
    EXPECT_TRUE(plain
                    .DoString(R"(
        assert(rawget(_G, 'LbShape') == nil)
        local q = LbSquare()
        assert(q:Describe() == 'shape4' and LbSquare.Describe(q) == 'shape4' and q.sides == 4)
        return LbSquare:Sum(1, 1) == 2 and LbSquare.Sum(2, 3) == 5
    )",
                              "alone")[0]
                    .AsBool());
    // Neither the export nor the script may leave values behind on the Lua stack.
    EXPECT_EQ(lua_gettop(L), 0);
}

// The export holds the collector while it fills the state, and hands it back as it found it.
TEST(ClassExportAlone, CollectorRunsAfterTheExportAsBefore) {
    LuaState running;
    running.BindClasses();
    EXPECT_EQ(lua_gc(running.L(), LUA_GCISRUNNING, 0), 1);
    LuaState stopped;
    // A state whose collector was already stopped must stay stopped, so the export cannot simply
    // restart it at the end.
    lua_gc(stopped.L(), LUA_GCSTOP, 0);
    stopped.BindClasses();
    EXPECT_EQ(lua_gc(stopped.L(), LUA_GCISRUNNING, 0), 0);
}

TEST_F(LuaTest, EventsAndCallbackFields) {
    auto s = std::make_shared<LbShape>();
    SetGlobalObject(lua.L(), "s", s);
    Run(R"(
        heard = {}
        function a(w) heard[#heard + 1] = 'a' .. w end
        function b(w) heard[#heard + 1] = 'b' .. w end
        s.onFire = a
        s.onFire:Add(b)
        s.onChanged = function(n) changed = n end
    )");
    // Both listeners hear the first firing, in the order they were added. Subtracting a leaves
    // only b for the second, hence a1,b1,b2.
    s->Fire("1");
    Run("s.onFire = s.onFire - a");
    s->Fire("2");
    s->Changed();
    EXPECT_EQ(Run("return table.concat(heard, ',')").AsText(), "a1,b1,b2");
    EXPECT_EQ(Run("return changed").AsInteger(), 3);
    // Removing the last listener and assigning nil must show on the C++ side as an empty list and
    // an empty callback.
    Run("s.onFire:Remove(b) s.onChanged = nil");
    EXPECT_TRUE(s->listeners.empty());
    EXPECT_FALSE(s->onChanged);
    EXPECT_NE(ErrorOf("s.onFire:Add(5)").find("takes a function"), std::string::npos);
}

TEST_F(LuaTest, ErrorsCrossBothWays) {
    SetGlobalObject(lua.L(), "q", std::make_shared<LbSquare>());
    // A C++ exception becomes a Lua error a script can catch.
    EXPECT_EQ(Run("local ok, e = pcall(function() q:Throw() end) return e").AsText(),
              "[string \"test\"]:1: square broke");
    // A Lua error inside a callback made from C++ during a Lua call comes back through both.
    std::string e = ErrorOf("q:Apply(function(x) error('deep ' .. x) end, 7)");
    EXPECT_NE(e.find("deep 7"), std::string::npos) << e;
    // The state remains usable after the failed call, and the callback's result comes back through
    // C++ as 42.
    EXPECT_EQ(Run("return q:Apply(function(x) return x * 2 end, 21)").AsInteger(), 42);
    // A Lua error comes to C++ with its traceback.
    try {
        lua.DoString(
            "local function inner() error('boom') end\nfunction outer() inner() end\nouter()",
            "tb");
        FAIL();
    } catch (const LuaException& ex) {
        EXPECT_EQ(ex.message(), "[string \"tb\"]:1: boom");
        EXPECT_NE(ex.traceback().find("stack traceback:"), std::string::npos);
        EXPECT_NE(ex.traceback().find("inner"), std::string::npos);
        EXPECT_NE(ex.traceback().find("outer"), std::string::npos);
    }
}

TEST_F(LuaTest, ValuesRoundTrip) {
    // The function is held by C++ and called after the chunk that made it has returned.
    auto f = lua.DoString("return function(...) return ... end")[0].AsFunction();
    auto r = f->Call({Value(1), Value(2.5), Value("t"), Value(true), Value(),
                      Value(lumora::engine::ValueList{1, "x"})});
    ASSERT_EQ(r.size(), 6u);
    // The whole number must stay an integer and not come back as a float. The nil in fifth place
    // must neither shorten the result nor shift the list after it.
    EXPECT_EQ(r[0].type(), lumora::engine::ValueType::Integer);
    EXPECT_EQ(r[1].AsNumber(), 2.5);
    EXPECT_EQ(r[2].AsText(), "t");
    EXPECT_TRUE(r[3].AsBool());
    EXPECT_TRUE(r[4].isNil());
    EXPECT_EQ(r[5].AsList()[1].AsText(), "x");
}
