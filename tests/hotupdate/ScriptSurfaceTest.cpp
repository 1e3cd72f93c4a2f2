/*
 * Calls the game's classes by name through the reflection registry, as a script would, and checks
 * that the results match the C++ side. A request started this way comes back as an object value,
 * is cast to its C++ type and completes only while frames are pumped. The engine passed to the
 * static call decides which web queue the request joins.
 */
#include "HotUpdateFixture.h"
#include "core/ExWWW.h"
#include "core/WWW.h"
#include "engine/reflect/Registry.h"

namespace hu {
namespace {

using engine::Registry;
using engine::Value;

TEST_F(HotUpdateTest, ScriptsReachTheCatalogueTheRequestFactoryAndTheGameManager) {
    tools::WriteText(root / "server/hello.txt", "hello");
    auto& reg = Registry::Instance();
    Value w = reg.InvokeStatic("ExWWW", "WWW", std::vector<Value>{Value(base + "hello.txt")},
                               engine.get());
    auto www = std::dynamic_pointer_cast<WWW>(w.AsObject());
    ASSERT_TRUE(www);
    ASSERT_TRUE(Pump([&] { return www->isDone(); }, 500));
    EXPECT_EQ(www->text(), "hello");
    EXPECT_EQ(www->error(), "");
    {
        // A script call runs on the engine it is made for, whichever engine came last.
        engine::Engine newer;
        Value again = reg.InvokeStatic("ExWWW", "WWW",
                                       std::vector<Value>{Value(base + "hello.txt")}, engine.get());
        // Checked before any frame runs, while the request must still be queued. The pump below
        // then drains it before the inner engine is destroyed.
        EXPECT_EQ(engine->web().pendingCount(), 1u);
        EXPECT_EQ(newer.web().pendingCount(), 0u);
        ASSERT_TRUE(Pump([&] { return engine->web().pendingCount() == 0; }, 500));
    }

    const std::string t1 = reg.Get("ExWWW").Get(nullptr, "t1").AsText();
    EXPECT_TRUE(t1.starts_with("&t=")) << t1;
    // Two calls in a row must give the same text, so the value may not change from call to call.
    EXPECT_EQ(ExWWW::t1(), ExWWW::t1());
    EXPECT_TRUE(ExWWW::t2().starts_with("?t="));

    CreateGameManager();
    EXPECT_EQ(
        reg.Invoke(gm.get(), "GetCurGameVersion", std::vector<Value>{Value("v1.0.10")}).AsInteger(),
        1010);
    EXPECT_NE(reg.Find("DownloadUrlManager"), nullptr);
    EXPECT_NE(reg.Find("configData"), nullptr);
    EXPECT_NE(reg.Get("GameManager").FindMethod("ClickTipBtnReloadSource"), nullptr);
}

}  // namespace
}  // namespace hu
