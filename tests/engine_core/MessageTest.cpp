/*
 * Tests what class registration makes possible: creating components by name, calling their methods
 * by name with a text, and cloning them field by field. Two small behaviours are registered by
 * objects at namespace scope, and the tests then reach them through the strings given there.
 * Cloning must redirect references inside the copied tree and keep those that point outside it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine::test {
namespace {

// Keeps the calls in order, so one comparison shows which methods ran and with what text. One
// method takes the text and the other takes nothing.
class Receiver : public MonoBehaviour {
public:
    const char* TypeName() const override { return "TestReceiver"; }
    std::vector<std::string> got;
    void OnPay(const std::string& text) { got.push_back("pay:" + text); }
    void Ping() { got.push_back("ping"); }
};

// Constructed during static initialisation, ahead of the tests. The strings here are the ones
// AddComponent and SendMessage are given later.
ClassRegistrar<Receiver> receiverReg{"TestReceiver", [](auto& c) {
                                         c.Base("MonoBehaviour");
                                         c.Constructor();
                                         c.Method("OnPay", &Receiver::OnPay);
                                         c.Method("Ping", &Receiver::Ping);
                                     }};

// Made only through its registered factory, as templates make components: no copy of its own.
class Panel : public MonoBehaviour {
public:
    Panel() = default;
    // With copying deleted, a clone has to be built by the registered constructor and then filled
    // from the registered fields.
    Panel(const Panel&) = delete;
    const char* TypeName() const override { return "TestPanel"; }
    int count = 0;
    // This and the next two fields cover three forms of reference: a raw pointer, a list of shared
    // pointers and a single shared pointer.
    GameObject* closeButton = nullptr;
    std::vector<std::shared_ptr<GameObject>> items;
    std::shared_ptr<GameObject> outside;
};

ClassRegistrar<Panel> panelReg{"TestPanel", [](auto& c) {
                                   c.Base("MonoBehaviour");
                                   c.Constructor();
                                   c.Field("count", &Panel::count);
                                   c.Field("closeButton", &Panel::closeButton);
                                   c.Field("items", &Panel::items);
                                   c.Field("outside", &Panel::outside);
                               }};

TEST(RegistryClone, InstantiateCopiesFactoryMadeComponentsThroughTheirRegisteredFields) {
    Engine e;
    auto tmpl = GameObject::CreateDetached("Panel", false, e);
    auto close = GameObject::CreateDetached("Close", false, e);
    close->transform()->SetParent(tmpl->transform(), false);
    auto far = GameObject::Create("Far", e);
    auto p = std::dynamic_pointer_cast<Panel>(tmpl->AddComponent("TestPanel"));
    ASSERT_TRUE(p);
    p->count = 3;
    p->closeButton = close.get();
    // Mixes an object inside the template's tree with one outside it, so a single list needs both
    // treatments.
    p->items = {close, far};
    p->outside = far;
    // Components start out enabled, so a false value in the clone shows that the flag was carried
    // over. It is not among the fields registered for Panel.
    p->setEnabled(false);

    auto copy = Instantiate(*tmpl);
    auto cp = copy->GetComponent<Panel>();
    ASSERT_TRUE(cp);
    // Found through the clone's own hierarchy, which makes it the object that the copied
    // references have to name instead of the template's child.
    GameObject* copiedClose = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(cp->count, 3);
    EXPECT_FALSE(cp->enabled());
    EXPECT_EQ(cp->closeButton, copiedClose);
    ASSERT_EQ(cp->items.size(), 2u);
    EXPECT_EQ(cp->items[0].get(), copiedClose);
    EXPECT_EQ(cp->items[1], far);
    EXPECT_EQ(cp->outside, far);
}

TEST(SendMessage, CallsTheRegisteredMethodByNameWithTheText) {
    Engine e;
    auto host = GameObject::Create("AndroidPaySDK", e);
    auto r = std::dynamic_pointer_cast<Receiver>(host->AddComponent("TestReceiver"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(host->SendMessage("OnPay", "ok|42"));
    // Ping has no parameter, so the text is dropped and the call still counts as delivered.
    EXPECT_TRUE(host->SendMessage("Ping", "ignored"));
    EXPECT_FALSE(host->SendMessage("Missing", "x"));
    EXPECT_EQ(r->got, (std::vector<std::string>{"pay:ok|42", "ping"}));
    EXPECT_EQ(host->GetComponent("MonoBehaviour"), r);  // by a base class name
    host->SetActive(false);
    EXPECT_FALSE(host->SendMessage("Ping", ""));  // inactive objects get no messages
    EXPECT_EQ(host->AddComponent("NoSuchClass"), nullptr);
}

}  // namespace
}  // namespace lumora::engine::test
