/*
 * Runs Lua source in a real LuaState against the fixture's scene and checks that bound classes can
 * be reached from scripts and that pointer input comes back to Lua functions. SetUp prepares the
 * state in a fixed order, from the engine through modules, classes and coroutines to Start, before
 * a test runs its first chunk. The tests then define global Lua functions, call them from C++ with
 * scene objects, and read the outcome from return values or globals.
 */
#include "PointerFixture.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "luabind/ApiDocs.h"
#include "luabind/LuaState.h"

using namespace lumora;
using namespace lumora::engine;
using lumora::testing::PointerFixture;

namespace {
struct LuaBindingTest : PointerFixture {
    // Hides the fixture's recorder of the same name. The recorder is still the one registered with
    // the shell as the Lua manager, so the two must not be confused.
    luabind::LuaState lua;
    void SetUp() override {
        PointerFixture::SetUp();
        lua.setEngine(&engine);
        lua.OpenNativeModules();
        lua.BindClasses();
        lua.OpenCoroutines();
        lua.Start();
    }
    // Reads a global by running a chunk that returns it. A chunk without a result gives -1, which
    // a counter starting at 0 cannot reach.
    double Global(const char* name) {
        auto v = lua.DoString(std::string("return ") + name, "read");
        return v.empty() ? -1 : v[0].AsNumber();
    }
};
}  // namespace

// The shell's namespaced behaviour is a member of a namespace table, in the scripts and in the
// editor stubs alike.
TEST_F(LuaBindingTest, FrameworkNamespaceHoldsTheLuaBehaviour) {
    // rawget bypasses metamethods, so the first two lines prove that the dotted names are not
    // themselves keys of the global table. The rest reaches the same classes through nested
    // tables.
    EXPECT_TRUE(lua.DoString(R"(
        assert(rawget(_G, 'Framework.LuaBehaviour') == nil)
        assert(rawget(_G, 'PointerEventData.InputButton') == nil)
        assert(PointerEventData.InputButton.Right == 1)
        assert(type(PointerEventData.IsScrolling) == 'function')
        assert(Framework.LuaBehaviour.__name == 'Framework.LuaBehaviour')
        return type(Framework.LuaBehaviour.AddClick) == 'function'
    )",
                             "ns")[0]
                    .AsBool());
    // None of the SetUp steps are run on this state, so Framework can only come from the stubs,
    // which must also load as valid Lua.
    luabind::LuaState plain;
    EXPECT_NO_THROW(plain.DoString(luabind::ApiAnnotationStubs(), "stubs"));
    EXPECT_TRUE(plain.DoString("return Framework.LuaBehaviour ~= nil", "check")[0].AsBool());
    std::string md = luabind::ApiReferenceMarkdown();
    EXPECT_NE(md.find("): `Framework`"), std::string::npos);
    EXPECT_NE(md.find("## Framework.LuaBehaviour : View"), std::string::npos);
}

// A panel script binds a button and a toggle of a template it instantiates; real pointer input
// reaches its functions.
TEST_F(LuaBindingTest, ScriptBindsTemplateControlsAndReceivesPointerEvents) {
    // The two controls sit 100 to the left and right of the same anchor and are 100 wide, so they
    // leave a gap and a click can hit only one of them.
    auto templ = GameObject::CreateDetached("Panel", true, engine);
    auto btn = GameObject::CreateDetached("Ok", true, engine);
    btn->transform()->SetParent(templ->transform(), false);
    btn->rectTransform()->setSizeDelta({100, 50});
    btn->rectTransform()->setAnchoredPosition({-100, 0});
    btn->AddComponent<Image>();
    btn->AddComponent<Button>();
    auto tog = GameObject::CreateDetached("Music", true, engine);
    tog->transform()->SetParent(templ->transform(), false);
    tog->rectTransform()->setSizeDelta({100, 50});
    tog->rectTransform()->setAnchoredPosition({100, 0});
    tog->AddComponent<Image>();
    tog->AddComponent<Toggle>();

    // Bind registers on the controls of the instantiated copy, not on those of the template. The
    // counters are globals so that C++ can read them after the clicks.
    lua.DoString(R"(
        clicks, toggles, lastName = 0, 0, nil
        function Bind(template, canvas)
            local panel = Object.Instantiate(template, canvas.transform)
            local lb = panel:AddComponent("LuaBehaviour")
            lb:AddClick(panel.transform:Find("Ok").gameObject, function(go) clicks = clicks + 1; lastName = go.name end)
            lb:AddToggle(panel.transform:Find("Music").gameObject, function(go, on) toggles = toggles + 1 end)
            return panel
        end
    )",
                 "panel");
    auto r = lua.CallFunction("Bind", {Value(templ), Value(canvas)});
    ASSERT_TRUE(r && !r->empty());
    auto panel = std::dynamic_pointer_cast<GameObject>((*r)[0].AsObject());
    ASSERT_TRUE(panel);
    Frame();
    // The positions come from the copy, whose place on screen depends on the canvas.
    Vector3 ok = panel->transform()->Find("Ok")->position();
    Vector3 music = panel->transform()->Find("Music")->position();
    Click(ok.x, ok.y);
    Click(music.x, music.y);  // on: calls
    Click(music.x, music.y);  // off: calls nothing
    EXPECT_EQ(Global("clicks"), 1);
    EXPECT_EQ(Global("toggles"), 1);
    EXPECT_EQ(lua.DoString("return lastName", "read")[0].AsText(), "Ok");
}

TEST_F(LuaBindingTest, DuplicateRegistrationRaisesToTheScript) {
    auto go = Box("Btn", 200, 100);
    go->AddComponent<Button>();
    // pcall turns the exception of the second AddClick into false and a message. Twice returns
    // both, so the C++ side can check that the script was able to catch the failure and what it
    // was told.
    lua.DoString(R"(
        function Twice(go)
            local lb = go:AddComponent("LuaBehaviour")
            lb:AddClick(go, function() end)
            local ok, err = pcall(function() lb:AddClick(go, function() end) end)
            return ok, tostring(err)
        end)",
                 "dup");
    auto r = lua.CallFunction("Twice", {Value(go)});
    ASSERT_TRUE(r && r->size() == 2);
    EXPECT_EQ((*r)[0], Value(false));
    EXPECT_NE((*r)[1].AsText().find("same key"), std::string::npos);
}
