// Members registered from typed member pointers take the native thunk; whatever it does not
// convert exactly must come out as the generic path gives it.
#include "LuaFixture.h"
#include "TestClasses.h"
#include "engine/reflect/Registry.h"
#include "luabind/Push.h"

using lumora::engine::Registry;
using lumora::engine::Value;

TEST(NativeCall, RegistrationFindsTheTypedPathForPlainMembersOnly) {
    const auto* shape = Registry::Instance().Find("LbShape");
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->FindMethod("Add")->overloads.front().native);       // int (int)
    EXPECT_TRUE(shape->FindMethod("Describe")->overloads.front().native);  // string ()
    EXPECT_TRUE(shape->FindProperty("area")->nativeGet);                   // double () const
    EXPECT_TRUE(shape->FindProperty("perimeterKnown")->nativeGet);         // captureless lambda
    // A ScriptFunction parameter and a Vector3 field are not plain values.
    const auto* square = Registry::Instance().Find("LbSquare");
    EXPECT_FALSE(square->FindMethod("Apply")->overloads.front().native);
    EXPECT_FALSE(shape->FindProperty("position")->nativeGet);
}

class NativeThunkTest : public LuaTest {};

TEST_F(NativeThunkTest, CallsAndReadsGiveTheMembersResults) {
    EXPECT_EQ(Run("local s = LbShape() s:Add(2) return s:Add(3)").AsInteger(), 5);
    EXPECT_EQ(Run("return LbShape(5):Describe()").AsText(), "shape5");
    EXPECT_DOUBLE_EQ(Run("local s = LbShape() s.area = 2.5 return s.area").AsNumber(), 2.5);
    EXPECT_EQ(Run("return LbShape(0).perimeterKnown").AsBool(), false);
    EXPECT_EQ(Run("return LbSquare():Twin()").isNil(), true);
}

// Each of these leaves the native path: the generic path converts or rejects as it always has.
TEST_F(NativeThunkTest, ArgumentsOutsideTheTypedPathGetTheGenericConversions) {
    struct Case {
        const char* chunk;
        const char* expected;  // the result as text, or the start of the error
    };
    const Case cases[] = {
        {"return LbShape():Add('4')", "integer expected, got text"},  // numeric text
        {"return LbShape():Add(2.5)", nullptr},                       // a fraction for an integer
        {"return LbShape():Add()", "no overload"},                    // another argument count
        {"return LbShape.Add(nil, 1)", "needs a LbShape"},
        {"return LbShape():Add('x')", "bad argument #1 to 'LbShape.Add' (integer expected"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.chunk);
        if (c.expected) {
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.chunk << ": " << error;
        } else {
            EXPECT_EQ(error, "") << c.chunk;
        }
    }
}

TEST_F(NativeThunkTest, ExceptionsAndDestroyedObjectsRaiseLuaErrors) {
    EXPECT_NE(ErrorOf("LbSquare():Throw()").find("square broke"), std::string::npos);
    auto s = std::make_shared<LbShape>();
    lumora::luabind::PushObject(lua.L(), s);
    lua_setglobal(lua.L(), "dead");
    s->MarkDestroyed();
    EXPECT_NE(ErrorOf("dead:Add(1)").find("destroyed"), std::string::npos);
    EXPECT_NE(ErrorOf("return dead.area").find("destroyed"), std::string::npos);
}
