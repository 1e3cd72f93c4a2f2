/*
 * Checks that references inside a template point into each copy made from it. The JSON panel holds
 * a button whose listeners call a probe on the root, and a slider that refers to its fill. Two
 * copies are instantiated, one is pressed and the other slid, and then the untouched copy and the
 * template are inspected for side effects. A malformed listener must fail the load and name its
 * field.
 */
#include <gtest/gtest.h>

#include "engine/assets/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

using namespace lumora::engine;

namespace {
// A template-side receiver: counts the calls a persistent listener makes on it.
class ClickProbe : public MonoBehaviour {
public:
    ClickProbe() = default;
    ClickProbe(const ClickProbe& o) = default;
    const char* TypeName() const override { return "ClickProbe"; }
    int hits = 0;
    std::string lastArg;
    void Hit() { ++hits; }
    void HitWith(const std::string& a) {
        ++hits;
        lastArg = a;
    }
};
// A static object, so the class is registered before main runs any test. The loader finds the
// component and its listener methods by these strings, which must match the ones in the JSON.
ClassRegistrar<ClickProbe> reg{"ClickProbe", [](auto& c) {
                                   c.Base("MonoBehaviour");
                                   c.Constructor();
                                   c.Method("Hit", &ClickProbe::Hit);
                                   c.Method("HitWith", &ClickProbe::HitWith);
                               }};

// A listener entry is a target, a method name and an optional argument. The path "/" means the
// template's root, while "Fill" is looked up below the slider's own object.
const char* kPanel = R"({
  "name": "Panel", "ui": true,
  "components": [{"type": "ClickProbe"}],
  "children": [
    {"name": "Ok", "ui": true, "components": [
      {"type": "Button", "fields": {"m_OnClick": [[{"ref": "/", "component": "ClickProbe"}, "Hit"],
                                                  [{"ref": "/", "component": "ClickProbe"}, "HitWith", "ok"]]}}]},
    {"name": "Volume", "ui": true, "components": [
      {"type": "Slider", "fields": {"fillRect": {"ref": "Fill", "component": "RectTransform"}}}],
     "children": [{"name": "Fill", "ui": true}]}
  ]
})";
}  // namespace

TEST(TemplateControls, TemplateListenersAndReferencesFollowTheInstantiatedCopy) {
    Engine engine;
    std::string error;
    auto templ = TemplateLoader::Load(kPanel, "Panel.prefab.json", nullptr, engine, error);
    ASSERT_TRUE(templ) << error;
    auto a = Instantiate(*templ);
    auto b = Instantiate(*templ);
    engine.Step(1.f / 60);

    auto buttonA = a->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(buttonA);
    EXPECT_EQ(buttonA->onClick().GetPersistentEventCount(), 2);
    buttonA->onClick().AddListener([] {});
    buttonA->onClick().RemoveAllListeners();  // run-time listeners only
    buttonA->Press();
    // One press runs both persistent listeners, Hit and HitWith, so they survived
    // RemoveAllListeners.
    EXPECT_EQ(a->GetComponent<ClickProbe>()->hits, 2);
    EXPECT_EQ(a->GetComponent<ClickProbe>()->lastArg, "ok");
    // A reference still bound to the template or to the wrong copy would show up as hits here.
    EXPECT_EQ(b->GetComponent<ClickProbe>()->hits, 0);
    EXPECT_EQ(templ->GetComponent<ClickProbe>()->hits, 0);

    auto sliderB = b->transform()->Find("Volume")->gameObject()->GetComponent<Slider>();
    sliderB->setValue(0.25f);
    auto fillB = b->transform()->Find("Volume/Fill")->gameObject()->rectTransform();
    auto fillTemplate = templ->transform()->Find("Volume/Fill")->gameObject()->rectTransform();
    EXPECT_EQ(sliderB->fillRect.get(), fillB);
    // The slider shows its value through the fill's right anchor, so a quarter puts it at 0.25.
    EXPECT_FLOAT_EQ(fillB->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fillTemplate->anchorMax().x, 0.5f);  // the template's fill is untouched
}

// The entry is a bare string, with no target to call the method on. The load returns nothing and
// reports the reason through error.
TEST(TemplateControls, BadListenerEntryFailsTheTemplateWithItsField) {
    Engine engine;
    std::string error;
    auto t = TemplateLoader::Load(R"({"name": "P", "ui": true, "components": [{"type": "Button",
                                      "fields": {"m_OnClick": ["Hit"]}}]})",
                                  "Bad.prefab.json", nullptr, engine, error);
    EXPECT_FALSE(t);
    EXPECT_NE(error.find("m_OnClick"), std::string::npos) << error;
}
