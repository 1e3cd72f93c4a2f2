#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine::test {
namespace {

class Receiver : public MonoBehaviour {
public:
    const char* TypeName() const override { return "TestReceiver"; }
    std::vector<std::string> got;
    void OnPay(const std::string& text) { got.push_back("pay:" + text); }
    void Ping() { got.push_back("ping"); }
};

ClassRegistrar<Receiver> receiverReg{"TestReceiver", [](auto& c) {
    c.Base("MonoBehaviour");
    c.Constructor();
    c.Method("OnPay", &Receiver::OnPay);
    c.Method("Ping", &Receiver::Ping);
}};

TEST(SendMessage, CallsTheRegisteredMethodByNameWithTheText) {
    Engine e;
    auto host = GameObject::Create("AndroidPaySDK", &e);
    auto r = std::dynamic_pointer_cast<Receiver>(host->AddComponent("TestReceiver"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(host->SendMessage("OnPay", "ok|42"));
    EXPECT_TRUE(host->SendMessage("Ping", "ignored"));
    EXPECT_FALSE(host->SendMessage("Missing", "x"));
    EXPECT_EQ(r->got, (std::vector<std::string>{"pay:ok|42", "ping"}));
    EXPECT_EQ(host->GetComponent("MonoBehaviour"), r);   // by a base class name
    host->SetActive(false);
    EXPECT_FALSE(host->SendMessage("Ping", ""));          // inactive objects get no messages
    EXPECT_EQ(host->AddComponent("NoSuchClass"), nullptr);
}

}  // namespace
}  // namespace lumora::engine::test
