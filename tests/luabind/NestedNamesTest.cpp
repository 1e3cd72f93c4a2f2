/*
 * Checks that dotted type names become nested Lua tables, not globals with a dot in their name.
 * Covers the classes bound by the fixture, exports made by hand in an awkward order, and the
 * generated editor stubs and reference text.
 */
#include "LuaFixture.h"
#include "engine/reflect/Registry.h"
#include "luabind/ApiDocs.h"
#include "luabind/ClassExport.h"

using lumora::engine::ClassInfo;
using lumora::engine::EnumInfo;
using lumora::engine::Registry;
using namespace lumora::luabind;

// A dotted registry name is a path of tables from the globals: a namespace, or a type nested in
// its outer class.
TEST_F(LuaTest, NamespacedClassesAndNestedTypesAreReachableByTheirDottedNames) {
    EXPECT_TRUE(Run(R"(
        for _, flat in ipairs({'Image.Type', 'CanvasScaler.ScaleMode', 'ScrollRect.MovementType'}) do
            assert(rawget(_G, flat) == nil, flat)
        end
        assert(Image.Type.Simple == 0 and Image.Type.Filled == 3)
        assert(CanvasScaler.ScaleMode.ScaleWithScreenSize == 1)
        assert(ScrollRect.MovementType.Clamped == 2)
        -- The outer classes keep their own members and constructors.
        assert(type(Image.New) == 'function' and Image.__name == 'Image')
        return true
    )")
                    .AsBool());
}

TEST_F(LuaTest, NestedTypeExportedBeforeItsOuterClassSurvivesTheClass) {
    // Static, so these descriptions outlive the fixture's Lua state, which is closed only after
    // the test body has ended.
    static const EnumInfo kind{"LbShape.Kind", {{"Round", 1}, {"Square", 4}}};
    static const EnumInfo mode{"LbNs.Deep.LbLeaf.Mode", {{"On", 1}}};
    static const ClassInfo leaf("LbNs.Deep.LbLeaf", nullptr);
    lua_State* L = lua.L();
    // Clears the global, so the enum export below starts without an outer table.
    Run("LbShape = nil");
    // The enum comes first and needs a table at LbShape to hold Kind. The class export must then
    // add its members to that table; a fresh one would lose Kind.
    ClassExport::ExportEnum(L, kind);
    ClassExport::Export(L, Registry::Instance().Get("LbShape"));
    // The same order one level deeper: Mode needs LbNs, Deep and LbLeaf before the class LbLeaf is
    // exported.
    ClassExport::ExportEnum(L, mode);
    ClassExport::Export(L, leaf);
    EXPECT_TRUE(Run(R"(
        assert(LbShape.Kind.Round == 1 and LbShape.Kind.Square == 4)
        assert(LbShape.Sum(2, 3) == 5 and LbShape(6).sides == 6)
        assert(LbNs.Deep.LbLeaf.__name == 'LbNs.Deep.LbLeaf' and LbNs.Deep.LbLeaf.Mode.On == 1)
        return rawget(_G, 'LbShape.Kind') == nil and rawget(_G, 'LbNs.Deep.LbLeaf') == nil
    )")
                    .AsBool());
}

// The editor stubs are Lua that runs: each namespace table exists before the classes in it.
TEST(ApiDocs, ListsNamespacesAndNestedTypes) {
    // No classes are bound to this state, so Image.Type below can come only from running the
    // stubs.
    lumora::luabind::LuaState plain;
    EXPECT_NO_THROW(plain.DoString(ApiAnnotationStubs(), "stubs"));
    EXPECT_TRUE(plain.DoString("return Image.Type.Filled == 3", "check")[0].AsBool());
    std::string md = ApiReferenceMarkdown();
    EXPECT_NE(md.find("- `Image.Type`: nested enum"), std::string::npos);
}
