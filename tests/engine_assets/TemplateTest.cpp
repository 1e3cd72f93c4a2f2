/*
 * Checks that TemplateLoader turns JSON into a tree of objects outside any scene, and that a bad
 * template gives no tree and one logged error. Nested templates and assets come through a source
 * object, here a map of texts with an optional bundle. The first test loads one large template and
 * follows its values into the built tree. The second runs a table of broken texts and looks for
 * the expected pieces in each message.
 */
#include <gtest/gtest.h>

#include <map>

#include "AssetFixtures.h"
#include "ConsoleRecorder.h"
#include "TemplateProbe.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace lumora::engine::test {

namespace {
// Templates by name, in memory.
class MapSource : public TemplateSource {
public:
    std::map<std::string, std::string> templates;
    std::shared_ptr<AssetBundle> bundle;
    bool ReadTemplate(const std::string& name, std::string& json, std::string& file) override {
        auto it = templates.find(name);
        if (it == templates.end()) return false;
        json = it->second;
        // The loader puts this name in its messages, such as 'Bad.prefab.json: R/Slot/Inner:' and
        // the arrows of a cycle.
        file = name + ".prefab.json";
        return true;
    }
    std::shared_ptr<Object> FindAsset(const std::string& name, const std::string& type) override {
        // With no bundle set, as in the bad-template test, every asset lookup finds nothing.
        return bundle ? bundle->LoadAsset(name, type) : nullptr;
    }
};
}  // namespace

class TemplateTest : public ::testing::Test {
protected:
    Engine engine;
    MapSource source;
};

TEST_F(TemplateTest, BuildsTheTreeAndSetsEveryKindOfValue) {
    source.bundle = AssetBundle::LoadFromMemory(SampleBundle("tpl"));
    // The layer 3 set here has to reach the object placed as Badge2, although the outer file gives
    // that node a new name and its own root has layer 5.
    source.templates["Badge"] = R"({"name": "Badge", "layer": 3,
        "components": [{"type": "TemplateProbe", "fields": {"label": "inner", "peer": {"ref": "/", "component": "TemplateProbe"}}}]})";
    // References run from the node that holds them: 'Body/Title' goes down from Panel, and '..'
    // goes up from Title to Body. Panel also refers to Title before the text has described it, so
    // a reference can be resolved only once its object exists. The enum text 'ProbeMood.Busy'
    // lands in an int field, and the two offsets use the three-number and two-number constructors.
    const char* json = R"({
      "name": "Panel", "layer": 5, "tag": "Respawn",
      "components": [{"type": "TemplateProbe", "fields": {
          "count": "ProbeMood.Busy", "speed": 2.5, "label": "hello", "flag": true,
          "items": [1, "two", [3]], "offset": [1, 2.5, 3],
          "position": [1, 2, 3], "size": {"x": 100, "y": 50}, "tint": [1, 0.5, 0], "tint32": [255, 128, 0, 64],
          "rotation": [0, 90, 0], "area": {"x": 1, "y": 2, "width": 30, "height": 40},
          "target": {"ref": "Body/Title"},
          "peer": {"ref": "Body/Title", "component": "TemplateProbe"},
          "icon": {"asset": "coin.png", "type": "Sprite"}}}],
      "children": [
        {"name": "Body", "children": [
            {"name": "Title", "active": false, "components": [{"type": "TemplateProbe", "fields": {
                "target": {"ref": ".."}, "label": "title", "offset": {"x": 4, "y": 5}}}]},
            {"template": "Badge", "name": "Badge2"}]},
        {"name": "Footer"}]})";
    ConsoleRecorder log;
    std::string error;
    auto root = TemplateLoader::Load(json, "Panel.prefab.json", &source, engine, error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->scene(), nullptr);  // a template lives outside every scene
    EXPECT_EQ(root->name(), "Panel");
    EXPECT_EQ(root->layer, 5);
    EXPECT_EQ(root->tag, "Respawn");
    ASSERT_EQ(root->transform()->childCount(), 2);
    EXPECT_EQ(root->transform()->GetChild(1)->gameObject()->name(), "Footer");

    Transform* title = root->transform()->Find("Body/Title");
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->gameObject()->activeSelf());
    auto probe = root->GetComponent<TemplateProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 7);
    EXPECT_DOUBLE_EQ(probe->speed, 2.5);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_TRUE(probe->flag);
    // Lists keep their mixed element types and nesting, so the inner [3] arrives as a list within
    // the list.
    EXPECT_EQ(probe->items, (ValueList{Value(1), Value("two"), Value(ValueList{Value(3)})}));
    EXPECT_EQ(probe->position, Vector3(1, 2, 3));
    EXPECT_EQ(probe->size, Vector2(100, 50));
    // The template gives three numbers, which leaves alpha at 1.
    EXPECT_EQ(probe->tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(probe->tint32.g, 128);
    EXPECT_EQ(probe->tint32.a, 64);
    // The angles pass through a quaternion and back, so the result is compared with a small
    // tolerance.
    EXPECT_NEAR(probe->rotation.eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(probe->area.width, 30);
    EXPECT_EQ(probe->area.height, 40);
    ASSERT_TRUE(probe->offset);
    EXPECT_EQ(probe->offset->y, 2.5);
    EXPECT_EQ(probe->target.get(), title->gameObject());
    // A reference with a component name yields that component on the found object, while one
    // without it yields the object itself.
    EXPECT_EQ(probe->peer, title->gameObject()->GetComponent<TemplateProbe>());
    // Comparing pointers shows that the probe shares the bundle's loaded sprite and has no copy of
    // its own.
    EXPECT_EQ(probe->icon, source.bundle->LoadAsset<Sprite>("coin.png"));
    EXPECT_EQ(probe->peer->target.get(), title->parent()->gameObject());
    EXPECT_EQ(probe->peer->offset->x, 4);

    Transform* badge = root->transform()->Find("Body/Badge2");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->gameObject()->layer, 3);
    auto inner = badge->gameObject()->GetComponent<TemplateProbe>();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->label, "inner");
    EXPECT_EQ(inner->peer, inner);  // "/" is the root of the nested template's own file
    EXPECT_EQ(log.Take(), "");
    // References inside the tree hold each other (the inner probe even holds itself).
    for (auto& p : root->GetComponentsInChildren<TemplateProbe>(true))
        p->target.reset(), p->peer.reset();
    source.bundle->Unload(true);
}

// Every bad template is one clear error naming file, node path and field, and no result.
TEST_F(TemplateTest, BadTemplatesFailWithOneClearError) {
    // A and B include each other, so entering the pair from R would never end unless the loader
    // notices A the second time.
    source.templates["A"] = R"({"name": "A", "children": [{"template": "B"}]})";
    source.templates["B"] = R"({"name": "B", "children": [{"template": "A"}]})";
    // The bad field lies below a nested template's root, so its message must name the inner file
    // but give the path from the outer root: 'R/Slot/Inner', where Slot is the name set by the
    // outer node.
    source.templates["Bad"] = R"({"name": "Bad", "children": [{"name": "Inner",
        "components": [{"type": "TemplateProbe", "fields": {"count": []}}]}]})";
    // Builds valid JSON of 71 nested nodes, the first one plus 70 children, so depth is the only
    // thing wrong with it. The closing loop must run as often as the opening one.
    std::string deep = R"({"name": "n")";
    for (int i = 0; i < 70; ++i) deep += R"(, "children": [{"name": "n")";
    for (int i = 0; i < 70; ++i) deep += "}]";
    deep += "}";
    // Each text goes with the pieces its message must contain, which may appear in any order.
    struct Case {
        std::string json;
        std::vector<std::string> parts;
    } cases[] = {
        {"{\"name\": ", {"T.json", "not valid JSON"}},
        {"[1, 2]", {"T.json", "must be an object"}},
        {R"({"name": "R", "children": [{"name": "C", "components": [{"type": "NoSuchThing"}]}]})",
         {"T.json: R/C:", "unknown component 'NoSuchThing'"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"count": "seven"}}]})",
         {"T.json: R:", "TemplateProbe.count", "text"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"count": "ProbeMood.Sleepy"}}]})",
         {"TemplateProbe.count", "ProbeMood has no value 'Sleepy'"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"colour": 1}}]})",
         {"T.json: R:", "TemplateProbe.colour", "no such field"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"fixed": 1}}]})",
         {"TemplateProbe.fixed", "read-only"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"target": {"ref": "Nowhere"}}}]})",
         {"TemplateProbe.target", "'Nowhere' finds no object"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"target": {"ref": "/.."}}}]})",
         {"TemplateProbe.target", "finds no object"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"peer": {"ref": "."}}}]})",
         {"TemplateProbe.peer"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"icon": {"asset": "none"}}}]})",
         {"TemplateProbe.icon", "no asset 'none'"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"icon": {"what": 1}}}]})",
         {"TemplateProbe.icon"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"offset": [1, 2, 3, 4]}}]})",
         {"TemplateProbe.offset", "cannot make a ProbeVec of 4 numbers"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"position": [1, "2", 3]}}]})",
         {"T.json: R:", "TemplateProbe.position", "Vector3 expected"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"tint32": [300, 0, 0]}}]})",
         {"TemplateProbe.tint32", "Color32 expected"}},
        {R"({"name": "R", "components": [{"type": "TemplateProbe", "fields": {"size": 5}}]})",
         {"TemplateProbe.size", "Vector2 expected"}},
        {R"({"name": "R", "children": [{"template": "A"}]})",
         {"template cycle", "A.prefab.json -> B.prefab.json -> A.prefab.json"}},
        {R"({"name": "R", "children": [{"template": "Missing"}]})",
         {"no template named 'Missing'"}},
        {R"({"name": "R", "children": [{"template": "Bad", "name": "Slot"}]})",
         {"Bad.prefab.json: R/Slot/Inner:", "TemplateProbe.count"}},
        {R"({"name": "R", "colour": 3})", {"T.json: R:", "unknown node field 'colour'"}},
        {R"({"name": "R", "layer": 40})", {"T.json: R:", "layer"}},
        {R"({"name": "R", "active": "yes"})", {"active"}},
        {R"({"name": 5})", {"name"}},
        {deep, {"deeper than 64"}},
    };
    for (const Case& c : cases) {
        ConsoleRecorder log;
        // Without an error argument the loader writes the failure to the console, where the
        // recorder picks it up.
        auto root = TemplateLoader::Load(c.json, "T.json", &source, engine);
        EXPECT_FALSE(root) << c.json;
        std::string text = log.Take();
        // An error inside nested nodes or templates must be reported once, not again at each level
        // on the way out.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        for (const std::string& part : c.parts)
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
}

}  // namespace lumora::engine::test
