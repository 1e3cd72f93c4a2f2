/*
 * Passes vectors, quaternions and colours between Lua and C++ through an object's field, a static
 * method and returned values. Where both sides can compute a rotation, their results are compared.
 */
#include "LuaFixture.h"
#include "TestClasses.h"
#include "luabind/Push.h"

using namespace lumora::engine;

TEST_F(LuaTest, MathValuesCrossTheBinding) {
    auto s = std::make_shared<LbShape>();
    lumora::luabind::PushObject(lua.L(), s);
    lua_setglobal(lua.L(), "s");
    // The sum is (1, 2, 3) + (1, 1, 1) * 2 = (3, 4, 5), built with both constructor forms.
    Run("s.position = Vector3(1, 2, 3) + Vector3.New(1, 1, 1) * 2");
    EXPECT_EQ(s->position, Vector3(3, 4, 5));
    EXPECT_EQ(Run("return s.position.y").AsInteger(), 4);
    EXPECT_EQ(Run("return s.position").AsMath<Vector3>(), Vector3(3, 4, 5));
    // Lua's quaternion agrees with the engine's (Euler order Z, X, Y).
    Value lq = Run("return Quaternion.Euler(30, 60, 10)");
    Quaternion cq = Quaternion::Euler(30, 60, 10);
    EXPECT_EQ(lq.AsMath<Quaternion>(), cq);
    // A quarter turn about y takes forward to (1, 0, 0), first through the bound method, then
    // through Lua's own operator.
    EXPECT_EQ(Run("return LbShape.Rotate(Quaternion.Euler(0, 90, 0), Vector3.forward())")
                  .AsMath<Vector3>(),
              Vector3(1, 0, 0));
    EXPECT_EQ(Run("return Quaternion.Euler(0, 90, 0) * Vector3.forward()").AsMath<Vector3>(),
              Vector3(1, 0, 0));
    // A Vector2 is rejected, not widened with a zero z.
    EXPECT_NE(ErrorOf("s.position = Vector2(1, 2)").find("Vector3 expected, got Vector2"),
              std::string::npos);
    EXPECT_EQ(Run("return Color(1, 0, 0, 1)").AsMath<Color>().r, 1.0f);
    EXPECT_TRUE(Run("return Vector3(1, 2, 3) == Vector3(1, 2, 3.0000001)").AsBool());
}
