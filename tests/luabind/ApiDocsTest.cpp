/*
 * Registers a small class and an enum with descriptions, then checks the Markdown reference and
 * the Lua annotation stubs generated from the registry. The registrars are globals, so their
 * entries exist before a test body runs. Some entries are wrong on purpose, to show that bad
 * parameter names are reported and replaced while the stubs remain valid Lua.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/reflect/ClassBuilder.h"
#include "luabind/ApiDocs.h"
#include "luabind/LuaState.h"

using namespace lumora::engine;
using namespace lumora::luabind;

namespace {

struct DocLamp : Object {
    int level = 0;
    void Dim(int by, bool slowly) { level -= slowly ? by / 2 : by; }
};

ClassRegistrar<DocLamp> lampReg{
    "DocLamp", [](auto& c) {
        c.Base("Object").Doc("A lamp the tests describe");
        c.template Constructor<>().Doc("A lamp at level 0");
        c.Method("Dim", &DocLamp::Dim).Doc("Lowers the light", {"by", "slowly"});
        c.Method("Dim", [](DocLamp& l, int by) { l.Dim(by, false); }).Doc("", {"by"});
        // Has no Doc call, so its parameter appears under the generated name a1.
        c.Method("Blink", [](DocLamp&, int times) {});
        c.Field("level", &DocLamp::level).Doc("How bright it is");
        // One name for two parameters: the count does not match, so the given x is dropped as well
        // and the stub shows a1 and a2.
        c.StaticMethod("Miscounted", [](int, int) { return 0; }).Doc("Two names short", {"x"});
        // The count fits here, but end is a Lua keyword and would break the stub's syntax if it
        // were written out.
        c.StaticMethod("Reserved", [](int) { return 0; }).Doc("A keyword", {"end"});
    }};

EnumRegistrar lampMode{"DocLampMode", {{"Off", 0}, {"On", 1}}, "What a lamp is doing"};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(ApiDocs, ShowsEachRegisteredLineAndParameterName) {
    std::string md = ApiReferenceMarkdown();
    EXPECT_TRUE(Has(md, "## DocLamp : Object\n\nA lamp the tests describe\n\n")) << md;
    EXPECT_TRUE(Has(md, "- `DocLamp()` — A lamp at level 0\n"));
    EXPECT_TRUE(Has(md, "- `DocLamp:Dim(by: integer, slowly: boolean)` — Lowers the light\n"));
    // An overload given names only takes the line of the one described.
    EXPECT_TRUE(Has(md, "- `DocLamp:Dim(by: integer)` — Lowers the light\n"));
    EXPECT_TRUE(Has(md, "- `.level`: integer, field, read-write — How bright it is\n"));
    EXPECT_TRUE(Has(md, "- `DocLampMode`: Off = 0; On = 1; — What a lamp is doing\n"));
    // Undescribed and unnamed: shown as it is, without a line.
    EXPECT_TRUE(Has(md, "- `DocLamp:Blink(a1: integer)`\n"));

    std::string lua = ApiAnnotationStubs();
    EXPECT_TRUE(Has(lua, "--- A lamp the tests describe\n---@class DocLamp : Object\n"));
    EXPECT_TRUE(Has(lua, "---@field level integer How bright it is\n"));
    EXPECT_TRUE(Has(lua,
                    "--- Lowers the light\n---@param by integer\n---@param slowly boolean\n"
                    "function DocLamp:Dim(by, slowly) end\n"));
    EXPECT_TRUE(Has(lua, "function DocLamp:Blink(a1) end\n"));
}

// Names that cannot stand are reported and left out, so the stubs still load as Lua.
TEST(ApiDocs, ReportsParameterNamesThatDoNotFit) {
    auto problems = ApiDocProblems();
    auto reported = [&](const std::string& line) {
        return std::find(problems.begin(), problems.end(), line) != problems.end();
    };
    EXPECT_TRUE(reported("DocLamp.Miscounted: 1 parameter names for 2 parameters"));
    EXPECT_TRUE(reported("DocLamp.Reserved: 'end' is no Lua parameter name"));
    // The lambda's DocLamp& is the receiver and does not count as a parameter, so one name for the
    // remaining integer is correct and must not be reported.
    EXPECT_FALSE(reported("DocLamp:Dim: 1 parameter names for 1 parameters"));
    std::string lua = ApiAnnotationStubs();
    EXPECT_TRUE(Has(lua, "function DocLamp.Miscounted(a1, a2) end\n"));
    EXPECT_TRUE(Has(lua, "function DocLamp.Reserved(a1) end\n"));
    // The stubs run as an ordinary chunk in a state to which this test binds no classes. A
    // parameter left as end would make the chunk fail to parse here.
    LuaState plain;
    EXPECT_NO_THROW(plain.DoString(lua, "stubs"));
}
