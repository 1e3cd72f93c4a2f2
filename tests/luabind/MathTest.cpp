#include <fstream>
#include <string>
#include <vector>

#include "LuaFixture.h"
#include "TestClasses.h"
#include "luabind/Push.h"

using namespace lumora::engine;

TEST_F(LuaTest, MathValuesCrossTheBinding) {
    auto s = std::make_shared<LbShape>();
    lumora::luabind::PushObject(lua.L(), s);
    lua_setglobal(lua.L(), "s");
    Run("s.position = Vector3(1, 2, 3) + Vector3.New(1, 1, 1) * 2");
    EXPECT_EQ(s->position, Vector3(3, 4, 5));
    EXPECT_EQ(Run("return s.position.y").AsInteger(), 4);
    EXPECT_EQ(Run("return s.position").AsMath<Vector3>(), Vector3(3, 4, 5));
    // Lua's quaternion agrees with the engine's (Euler order Z, X, Y).
    Value lq = Run("return Quaternion.Euler(30, 60, 10)");
    Quaternion cq = Quaternion::Euler(30, 60, 10);
    EXPECT_EQ(lq.AsMath<Quaternion>(), cq);
    EXPECT_EQ(Run("return LbShape.Rotate(Quaternion.Euler(0, 90, 0), Vector3.forward())")
                  .AsMath<Vector3>(),
              Vector3(1, 0, 0));
    EXPECT_EQ(Run("return Quaternion.Euler(0, 90, 0) * Vector3.forward()").AsMath<Vector3>(),
              Vector3(1, 0, 0));
    EXPECT_NE(ErrorOf("s.position = Vector2(1, 2)").find("Vector3 expected, got Vector2"),
              std::string::npos);
    EXPECT_EQ(Run("return Color(1, 0, 0, 1)").AsMath<Color>().r, 1.0f);
    EXPECT_TRUE(Run("return Vector3(1, 2, 3) == Vector3(1, 2, 3.0000001)").AsBool());
}

// The math chunk is loaded compiled: its functions still tell their source and the lines of
// MathTypes.lua, so errors and tracebacks read as when the text was parsed at every start.
TEST_F(LuaTest, MathTypesKeepTheirSourceAndLines) {
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/luabind/MathTypes.lua");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    auto lineOf = [&](const std::string& start) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i + 1);
        return 0;
    };
    struct Case {
        const char* chunk;
        const char* definedAt;
    };
    for (const Case& c : {Case{"return Vector2(1, 2) + nil", "V2.__add = "},
                          Case{"return Vector3(1, 2, 3) - nil", "V3.__sub = "}}) {
        SCOPED_TRACE(c.chunk);
        const int line = lineOf(c.definedAt);
        ASSERT_GT(line, 0);
        EXPECT_NE(ErrorOf(c.chunk).find("LumoraMath:" + std::to_string(line) + ":"),
                  std::string::npos)
            << ErrorOf(c.chunk);
    }
    EXPECT_EQ(Run("return debug.getinfo(Vector2.__add, 'S').source").AsText(), "=LumoraMath");
    EXPECT_EQ(Run("return debug.getinfo(Vector2.__add, 'S').linedefined").AsInteger(),
              lineOf("V2.__add = "));
}
