#include "LuaFixture.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace lumora::engine;

// Engine classes through the real binding: identity across accessors, scene lookups, and an
// object destroyed by the engine seen from Lua.
TEST_F(LuaTest, EngineObjectsFromScripts) {
    Engine engine;
    lua.setEngine(&engine);
    Run(R"(
        root = GameObject("Root")
        child = GameObject("Child")
        child.transform:SetParent(root.transform, false)
        child.transform.localPosition = Vector3(1, 2, 3)
    )");
    EXPECT_TRUE(Run("return child.transform.parent == root.transform").AsBool());
    EXPECT_TRUE(Run("return root.transform:GetChild(0).gameObject == child").AsBool());
    EXPECT_TRUE(Run("return GameObject.Find('Root') == root").AsBool());
    EXPECT_EQ(Run("return child.transform.localPosition.z").AsInteger(), 3);
    auto child = engine.FindGameObject("Child");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->transform()->parent()->gameObject()->name(), "Root");
    Run("Object.Destroy(child)");
    engine.Step(1.f / 60);
    EXPECT_NE(ErrorOf("child:SetActive(false)").find("attempt to use a destroyed GameObject"),
              std::string::npos);
    EXPECT_EQ(Run("return Time.frameCount").AsInteger(), 1);
    Run("PlayerPrefs.SetString('k', 'v')");
    EXPECT_EQ(engine.prefs().GetString("k"), "v");
    EXPECT_EQ(Run("return Application.platform").AsInteger(),
              static_cast<int>(engine.application().platform()));
    engine.input().InjectKey(KeyCode::Space, true);
    engine.Step(1.f / 60);
    EXPECT_TRUE(Run("return Input.GetKey(KeyCode.Space)").AsBool());
}

// The Object members scripts reach through a component speak for its object.
TEST_F(LuaTest, ComponentObjectMembersSpeakForItsObject) {
    Engine engine;
    lua.setEngine(&engine);
    Run(R"(
        go = GameObject("Panel")
        part = go:AddComponent("MonoBehaviour")
    )");
    EXPECT_EQ(Run("return go.transform.name .. ' ' .. part.name").AsText(), "Panel Panel");
    Run("go.transform.name = 'Renamed'  part.tag = 'Player'");
    EXPECT_EQ(Run("return go.name").AsText(), "Renamed");
    EXPECT_EQ(Run("return go.tag").AsText(), "Player");
    EXPECT_TRUE(Run("return go.transform:CompareTag('Player')").AsBool());
    EXPECT_NE(Run("return tostring(part)").AsText().find("Renamed"), std::string::npos);
    EXPECT_EQ(Run("return KeyCode.Home").AsInteger(), static_cast<int>(KeyCode::Home));
}

// A static surface speaks for the engine its state serves, not for whichever engine was made
// last; a state serving none gets an error instead of another engine's values.
TEST_F(LuaTest, StaticSurfacesReachTheStatesOwnEngine) {
    EXPECT_NE(ErrorOf("return Time.frameCount").find("'Time.frameCount' needs an engine"),
              std::string::npos);
    EXPECT_NE(ErrorOf("PlayerPrefs.SetInt('n', 1)").find("'PlayerPrefs.SetInt' needs an engine"),
              std::string::npos);
    Engine mine;
    Engine later;
    lua.setEngine(&mine);
    mine.Step(1.f / 60);
    Run("Time.timeScale = 0.5  PlayerPrefs.SetInt('n', 7)");
    EXPECT_FLOAT_EQ(mine.time().timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(later.time().timeScale(), 1.f);
    EXPECT_EQ(mine.prefs().GetInt("n"), 7);
    EXPECT_EQ(Run("return Time.frameCount").AsInteger(), 1);
    // An asset destroyed with a delay waits on the state's engine clock.
    mine.time().setTimeScale(1);
    auto texture = Run("texture = Texture2D(2, 2)  Object.Destroy(texture, 0.5)  return texture");
    ASSERT_TRUE(texture.AsObject());
    mine.Step(0.25f);
    EXPECT_FALSE(texture.AsObject()->destroyed());
    mine.Step(0.3f);
    EXPECT_TRUE(texture.AsObject()->destroyed());
    lua.setEngine(nullptr);
}

// Typed text and the mouse's touch as scripts read them (a text box, the carousel on a desktop).
TEST_F(LuaTest, ScriptsReadTypedTextAndTheMouseAsATouch) {
    Engine engine;
    lua.setEngine(&engine);
    Run(R"(
        Input.InjectText("hi")
        Input.InjectKeyPress(KeyCode.Backspace)
        Input.InjectMousePosition(30, 40)
        Input.InjectMouseButton(0, true)
    )");
    engine.Step(1.f / 60);
    EXPECT_EQ(Run("return Input.inputString").AsText(), "hi\b");
    EXPECT_TRUE(Run("return Input.simulateTouchWithMouse").AsBool());
    EXPECT_EQ(Run("return Input.touchCount").AsInteger(), 1);
    EXPECT_EQ(Run("local t = Input.touches return #t").AsInteger(), 1);
    EXPECT_EQ(Run(R"(local t = Input.touches[1]
                     return t.fingerId .. ' ' .. t.phase .. ' ' .. t.position.x)")
                  .AsText(),
              "0 0 30");
    Run("Input.InjectMousePosition(35, 40)");
    engine.Step(1.f / 60);
    EXPECT_EQ(Run("return Input.GetTouch(0).deltaPosition.x").AsInteger(), 5);
    EXPECT_EQ(Run("return Input.inputString").AsText(), "");
    Run("Input.simulateTouchWithMouse = false");
    engine.Step(1.f / 60);
    engine.Step(1.f / 60);
    EXPECT_EQ(Run("return Input.touchCount").AsInteger(), 0);
}
