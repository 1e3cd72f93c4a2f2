/*
 * Checks which outside SDK calls FirebaseAnalyticsManager makes for each business event, with
 * their order, names and argument types. The fixture swaps in recording SDK services, Lua snippets
 * trigger the events, and the recorded calls are turned into text lines and compared. The recorder
 * is cleared between steps so that a comparison sees only the calls of the step before it. It can
 * also be given canned answers, which is how a failing Firebase dependency check is staged.
 */
#include "BridgeFixture.h"
#include "bridges/FirebaseAnalyticsManager.h"
#include "luabind/LuaException.h"

using namespace lumora;
using namespace lumora::engine;
using bridgetest::BridgeTest;

namespace {
// One outside call as "Sdk.Method name k=v k=v", values with their type ("i:1", "s:1", "d:0").
std::string Describe(const SdkRecorder::Call& c) {
    std::string out = c.sdk + "." + c.method;
    for (const auto& p : c.args) {
        // Anything that is neither Integer nor Number is marked 's'. The letter keeps values apart
        // that print alike: the text 7 gives "s:7", the number 7 gives "d:7".
        char t = p.value.type() == ValueType::Integer  ? 'i'
                 : p.value.type() == ValueType::Number ? 'd'
                                                       : 's';
        out += " " + p.name + "=" + t + ":" + p.value.ToString();
    }
    return out;
}
}  // namespace

class AnalyticsFanOut : public BridgeTest {
protected:
    // Returns the calls recorded since the last Clear, oldest first, so comparing the whole vector
    // also checks order and catches extra calls.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& c : rec.recorder->calls()) out.push_back(Describe(c));
        return out;
    }
    // Only a placeholder until SetUp assigns the recording that is really in use.
    SdkServices::Recording rec = SdkServices::Recording{};
    void SetUp() override {
        // The base set-up has to be called explicitly, since this override replaces it.
        BridgeTest::SetUp();
        rec = UseRecordingSdks();
    }
};

TEST_F(AnalyticsFanOut, EachBusinessEventReachesTheServicesUnderItsFixedNames) {
    // Each lua entry is the tail of a call on the manager's Instance. The texts are matched
    // exactly, spelling and type letter included: fb_content_type is i:1 for Added2Cart but s:1
    // for InitiatedCheckout. Rated('7') shows one argument sent in two ways, as text to Firebase
    // and as a number to Facebook.
    struct Case {
        const char* lua;
        std::vector<std::string> calls;
    } cases[] = {
        {"Added2Cart()",
         {"Firebase.LogEvent name=s:added2Cart",
          "Facebook.LogAppEvent name=s:fb_mobile_add_to_cart valueToSum=d:0 "
          "fb_content_id=s:AddToCart fb_content_type=i:1 fb_currency=s:USD"}},
        {"AddedPaymentInfo()",
         {"Firebase.LogEvent name=s:addedPaymentInfo",
          "Facebook.LogAppEvent name=s:fb_mobile_add_payment_info fb_success=i:1"}},
        {"Rated('7')",
         {"Firebase.LogEvent name=s:rated money=s:7",
          "Facebook.LogAppEvent name=s:fb_mobile_rate valueToSum=d:7 fb_content_type=s:1 "
          "fb_content_id=s:Rate fb_max_rating_value=i:10"}},
        {"InitiatedCheckout()",
         {"Firebase.LogEvent name=s:initiatedCheckout",
          "Facebook.LogAppEvent name=s:fb_mobile_initiated_checkout valueToSum=d:0 "
          "fb_content_id=s:InitiateCheckout fb_content_type=s:1 fb_num_items=i:1 "
          "fb_payment_info_available=i:1 fb_currency=s:USD"}},
        {"AchievedLevel()",
         {"Firebase.LogEvent name=s:achievedLevel",
          "Facebook.LogAppEvent name=s:fb_mobile_level_achieved fb_level=s:level 5"}},
        {"CompletedTutorial()",
         {"Firebase.LogEvent name=s:completedTutorial",
          "Facebook.LogAppEvent name=s:fb_mobile_tutorial_completion "
          "fb_content_id=s:CompleteTuorial fb_success=i:1"}},
        {"CompletedRegistration()",
         {"Firebase.LogEvent name=s:completedRegistration",
          "Facebook.LogAppEvent name=s:fb_mobile_complete_registration "
          "fb_registration_method=s:level 10"}},
        {"UnlockedAchievement()",
         {"Firebase.LogEvent name=s:unlockedAchievement",
          "Facebook.LogAppEvent name=s:fb_mobile_achievement_unlocked fb_description=s:level 20"}},
        {"Searched()",
         {"Firebase.LogEvent name=s:searched",
          "Facebook.LogAppEvent name=s:fb_mobile_search fb_content_id=s:Search "
          "fb_content_type=s:1 fb_search_string=s:领取第 2 日礼包 fb_success=i:1"}},
        {"ViewedContent()",
         {"Firebase.LogEvent name=s:viewedContent",
          "Facebook.LogAppEvent name=s:fb_mobile_content_view valueToSum=d:0 "
          "fb_content_type=s:1 fb_content_id=s:ViewContent fb_currency=s:USD"}},
        {"Contact()", {"Firebase.LogEvent name=s:Contact", "Facebook.LogAppEvent name=s:Contact"}},
        {"SpentCredits()",
         {"Firebase.LogEvent name=s:spentCredits",
          "Facebook.LogAppEvent name=s:fb_mobile_spent_credits valueToSum=d:0 "
          "fb_content_id=s:SpendCredits fb_content_type=s:1"}},
        {"AppPurchaseDailySale()",
         {"Firebase.LogEvent name=s:appPurchaseDailySale",
          "Facebook.LogAppEvent name=s:AppPurchaseDailySale"}},
        {"LevelThirty()",
         {"Firebase.LogEvent name=s:levelThirty", "Facebook.LogAppEvent name=s:LevelThirty"}},
        {"LoginFifthCollect()",
         {"Firebase.LogEvent name=s:loginFifthCollect",
          "Facebook.LogAppEvent name=s:LoginFifthCollect"}},
        {"AddedToWishList()",
         {"Firebase.LogEvent name=s:addedToWishList",
          "Facebook.LogAppEvent name=s:fb_mobile_add_to_wishlist valueToSum=d:0 "
          "fb_content_id=s:AddToWishlist fb_content_type=s:1 fb_currency=s:USD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lua);
        // Drops the previous case's calls, and before the first case whatever set-up recorded.
        rec.recorder->Clear();
        Run(std::string("FirebaseAnalyticsManager.Instance:") + c.lua);
        EXPECT_EQ(Calls(), c.calls);
    }
}

TEST_F(AnalyticsFanOut, APurchaseMakesFourCallsInOrderAndABadAmountStopsAfterTheFirst) {
    Run("FirebaseAnalyticsManager.Instance:Purchased('4.99')");
    // The two amounts differ on purpose: valueToSum is 4.99 rounded to a 32-bit float, which
    // prints as 4.9899997711182, while LogPurchase gets a value that still prints as 4.99. Passing
    // the float to both would break the third line.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "Firebase.LogEvent name=s:Purchased money=s:4.99",
                           "Facebook.LogAppEvent name=s:Purchased valueToSum=d:4.9899997711182 "
                           "money=s:4.99",
                           "Facebook.LogPurchase amount=d:4.99 currency=s:USD",
                           "AppsFlyer.SendEvent name=s:af_purchase af_currency=s:USD "
                           "af_revenue=s:4.99 af_quantity=s:1 af_content_type=s:category_a"}));
    rec.recorder->Clear();
    // The Firebase event carries the raw text and goes out first. 'lots' is no number, so the
    // error arises before the Facebook call and reaches the test as a LuaException.
    EXPECT_THROW(Run("FirebaseAnalyticsManager.Instance:Purchased('lots')"), luabind::LuaException);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Firebase.LogEvent name=s:Purchased money=s:lots"});
}

TEST_F(AnalyticsFanOut, AFailedDependencyCheckLeavesFirebaseUninitialisedAndEventsStillGo) {
    // The answer must be set before the engine steps, because the component's dependency check has
    // finished by the end of that step.
    rec.recorder->Answer("Firebase.CheckAndFixDependencies", {{"result", "MissingDependency"}});
    auto go = GameObject::Create("Analytics", *engine);
    auto m = go->AddComponent<FirebaseAnalyticsManager>();
    engine->Step(1.f / 60.f);
    EXPECT_FALSE(m->firebaseInitialized);
    // Looks at the last console line only, so anything logged after the failure message would fail
    // this.
    EXPECT_EQ(console.back(), "Could not resolve all Firebase dependencies: MissingDependency");
    rec.recorder->Clear();
    // The event is still sent although firebaseInitialized is false: the flag does not hold events
    // back.
    Run("FirebaseAnalyticsManager.Instance:LevelThirty()");
    EXPECT_EQ(Calls().front(), "Firebase.LogEvent name=s:levelThirty");

    // Canned answers are removed separately from recorded calls. With the default answer a new
    // component on a second object runs its own check and initialises, so the earlier failure does
    // not stick.
    rec.recorder->ClearAnswers();
    auto ok = GameObject::Create("Analytics2", *engine)->AddComponent<FirebaseAnalyticsManager>();
    engine->Step(1.f / 60.f);
    EXPECT_TRUE(ok->firebaseInitialized);
}
