#include <fstream>
#include <string>
#include <vector>

#include "LuaFixture.h"
#include "luabind/FramePump.h"

// The binding's own Lua chunks are loaded compiled: their functions still tell their chunk name
// and the lines of their .lua file, so errors and tracebacks read as when the text was parsed at
// every start.
namespace {

int LineOf(const std::string& file, const std::string& start) {
    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/luabind/" + file);
    int n = 0;
    for (std::string l; std::getline(in, l);)
        if (++n, l.rfind(start, 0) == 0) return n;
    return 0;
}

}  // namespace

TEST_F(LuaTest, CompiledChunksKeepTheirSourceAndLines) {
    lumora::luabind::FramePump pump{lua};
    struct Case {
        const char* file;
        const char* function;
        const char* definedAt;
        const char* source;
    };
    for (const Case& c :
         {Case{"MathTypes.lua", "Vector2.__add", "V2.__add = ", "=LumoraMath"},
          Case{"MathTypes.lua", "Quaternion.Euler", "function Q.Euler(", "=LumoraMath"},
          Case{"Coroutines.lua", "WaitForSeconds", "function WaitForSeconds(", "LuaCoroutine"},
          Case{"Coroutines.lua", "StartCoroutine", "function StartCoroutine(", "LuaCoroutine"}}) {
        SCOPED_TRACE(c.function);
        const int line = LineOf(c.file, c.definedAt);
        ASSERT_GT(line, 0);
        const std::string info = std::string("debug.getinfo(") + c.function + ", 'S')";
        EXPECT_EQ(Run("return " + info + ".source").AsText(), c.source);
        EXPECT_EQ(Run("return " + info + ".linedefined").AsInteger(), line);
    }
    // An error inside a chunk's function names the line it is on.
    const std::string error = ErrorOf("return Vector3(1, 2, 3) - nil");
    EXPECT_NE(
        error.find("LumoraMath:" + std::to_string(LineOf("MathTypes.lua", "V3.__sub = ")) + ":"),
        std::string::npos)
        << error;
}
