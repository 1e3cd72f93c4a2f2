#include <set>
#include <string>
#include <vector>

#include "LuaFixture.h"
#include "TestClasses.h"
#include "engine/reflect/Registry.h"
#include "luabind/ClassExport.h"
#include "luabind/Push.h"

using lumora::engine::Registry;
using namespace lumora::luabind;

namespace {

// A text for everything reachable from a global: keys and values of tables, their metatables,
// and the upvalues of functions (the export's method, getter and setter tables hide there).
// Light userdata print as their address: the same registry entries in both states.
const char* kDescribe = R"(
function describeGlobal(name)
  local seen, n = {}, 0
  local function walk(v)
    local t = type(v)
    if t == 'userdata' then return t end
    if t ~= 'table' and t ~= 'function' then return t .. ':' .. tostring(v) end
    if seen[v] then return '@' .. seen[v] end
    n = n + 1
    seen[v] = n
    local parts = {}
    if t == 'function' then
      parts[1] = 'fn#' .. n .. ':' .. debug.getinfo(v, 'S').what
      for i = 1, 255 do
        local un, u = debug.getupvalue(v, i)
        if un == nil then break end
        parts[#parts + 1] = un .. '=' .. walk(u)
      end
      return table.concat(parts, ' ')
    end
    local keys = {}
    for k in next, v do keys[#keys + 1] = k end
    table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
    parts[1] = '{#' .. n
    for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. '=' .. walk(rawget(v, k)) end
    local mt = debug.getmetatable(v)
    if mt then parts[#parts + 1] = 'meta=' .. walk(mt) end
    return table.concat(parts, ' ') .. '}'
  end
  return walk(_G[name])
end
)";

std::vector<std::string> TopNames() {
    std::set<std::string> names;
    for (const auto* c : Registry::Instance().Classes())
        names.insert(c->name().substr(0, c->name().find('.')));
    for (const auto* e : Registry::Instance().Enums())
        names.insert(e->name.substr(0, e->name.find('.')));
    return {names.begin(), names.end()};
}

std::string Describe(LuaState& s, const std::string& name) {
    return s.DoString("return describeGlobal('" + name + "')", "describe")[0].AsText();
}

}  // namespace

// Every class, nested type, namespace and enum, named in the reverse order of export, comes out
// exactly as exporting all at start makes it.
TEST_F(LuaTest, ClassesExportedOnFirstUseMatchExportingAllAtStart) {
    LuaState eager;
    eager.OpenNativeModules();
    ClassExport::ExportAll(eager.L());
    eager.OpenCoroutines();
    eager.Start();
    lua.DoString(kDescribe, "describe");
    eager.DoString(kDescribe, "describe");
    auto names = TopNames();
    ASSERT_GT(names.size(), 10u);
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        SCOPED_TRACE(*it);
        const std::string text = Describe(eager, *it);
        EXPECT_EQ(text.rfind("{", 0), 0u);  // a table
        EXPECT_EQ(Describe(lua, *it), text);
    }
}

// An object can reach Lua before any script names its class; so can its class, by name.
TEST_F(LuaTest, AnObjectPushedBeforeItsClassIsNamedHasItsClassMetatable) {
    PushObject(lua.L(), std::make_shared<LbSquare>());
    lua_setglobal(lua.L(), "sq");
    EXPECT_EQ(Run("return getmetatable(sq).__name .. ' ' .. sq:Describe()").AsText(),
              "LbSquare shape4");
    EXPECT_TRUE(Run("return rawget(_G, 'LbSquare') ~= nil and LbSquare.New ~= nil").AsBool());
}

// Assigning a class name first exports it, then the assignment wins, as when exported at start.
TEST_F(LuaTest, AssigningAClassNameBeforeUsingItReplacesTheExportedTable) {
    Run("LbShape = 'mine'");
    PushObject(lua.L(), std::make_shared<LbShape>());
    lua_setglobal(lua.L(), "shape");
    EXPECT_EQ(Run("return LbShape .. ' ' .. shape:Describe()").AsText(), "mine shape3");
}

// A global that holds a class name before the classes are bound gets its members at once.
TEST(LazyExport, AGlobalHoldingAClassNameAlreadyIsExportedIntoAtOnce) {
    LuaState s;
    s.DoString("LbShape = { mine = 1 }");
    s.BindClasses();
    EXPECT_TRUE(
        s.DoString("local t = rawget(_G, 'LbShape') "
                   "return t.mine == 1 and type(t.Sum) == 'function' and t.Sum(2, 3) == 5")[0]
            .AsBool());
}
