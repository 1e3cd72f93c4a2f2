// The app events of FacebookManager: fixed names, values and parameters.
#include <charconv>
#include <cstdlib>
#include <stdexcept>

#include "bridges/BridgeText.h"
#include "bridges/FacebookManager.h"
#include "engine/core/Engine.h"

namespace lumora {

using engine::Engine;
using engine::SdkParams;
using engine::Value;

namespace {
// I(1) and T("1") produce different kinds of value, and the events below use both for
// fb_content_type, so they are not interchangeable.
Value I(int64_t v) {
    return Value(v);
}
Value T(const char* v) {
    return Value(std::string(v));
}

// The shortest text that reads back as the same number ("4.99", not "4.990000").
std::string MoneyText(double v) {
    // 64 bytes are ample for the shortest form of a double. to_chars writes no terminating zero,
    // so the string is cut at r.ptr; it also ignores the locale, which keeps the decimal point a
    // point.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The common path of the LogAppEvent calls. The name doubles as the label of the error line, and
// Guard absorbs a failing SDK call so that analytics cannot interrupt its caller. nullopt sends an
// event with no value, which is distinct from an explicit 0.
void Send(Engine& e, const char* name, std::optional<float> value, SdkParams params) {
    BridgeText::Guard(name, [&] { e.sdk().facebook().LogAppEvent(name, value, params); });
}
}  // namespace

// Reads the whole text as one number, with spaces allowed after it. For "4.99 " strtod stops at
// the space, the loop moves on to the terminator and 4.99 is returned.
double FacebookManager::ParseMoney(const std::string& money) {
    const char* begin = money.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    while (end && *end == ' ') ++end;
    // end == begin means that no number was read, as with "abc"; a character left over, as in
    // "4.99USD", is refused too. Both throw instead of returning a partial value.
    if (money.empty() || end == begin || *end != '\0')
        throw std::invalid_argument("Input string was not in a correct format: '" + money + "'");
    return v;
}

// The amount goes out twice: as the event's float value and as text. The float of 4.99 is about
// 4.98999977, while the text made from the double stays "4.99".
void FacebookManager::LogPurchasedEvent(Engine& e, double money) {
    Send(e, "Purchased", static_cast<float>(money), {{"money", Value(MoneyText(money))}});
}
void FacebookManager::LogAddToCartEvent(Engine& e) {
    Send(e, "fb_mobile_add_to_cart", 0.f,
         {{"fb_content_id", T("AddToCart")}, {"fb_content_type", I(1)}, {"fb_currency", T("USD")}});
}
void FacebookManager::LogAddPaymentInfoEvent(Engine& e) {
    Send(e, "fb_mobile_add_payment_info", std::nullopt, {{"fb_success", I(1)}});
}
// The rating is passed as given, without clamping to the stated maximum of 10.
void FacebookManager::LogRateEvent(Engine& e, double ratingGiven) {
    Send(e, "fb_mobile_rate", static_cast<float>(ratingGiven),
         {{"fb_content_type", T("1")},
          {"fb_content_id", T("Rate")},
          {"fb_max_rating_value", I(10)}});
}
void FacebookManager::LogInitiateCheckoutEvent(Engine& e) {
    Send(e, "fb_mobile_initiated_checkout", 0.f,
         {{"fb_content_id", T("InitiateCheckout")},
          {"fb_content_type", T("1")},
          {"fb_num_items", I(1)},
          {"fb_payment_info_available", I(1)},
          {"fb_currency", T("USD")}});
}
// The level is a constant and not read from the game, so the caller decides when the moment has
// come. The same goes for the achievement event below.
void FacebookManager::LogAchieveLevelEvent(Engine& e) {
    Send(e, "fb_mobile_level_achieved", std::nullopt, {{"fb_level", T("level 5")}});
}
void FacebookManager::LogCompleteTutorialEvent(Engine& e) {
    Send(e, "fb_mobile_tutorial_completion", std::nullopt,
         {{"fb_content_id", T("CompleteTuorial")}, {"fb_success", I(1)}});
}
void FacebookManager::LogCompleteRegistrationEvent(Engine& e) {
    Send(e, "fb_mobile_complete_registration", std::nullopt,
         {{"fb_registration_method", T("level 10")}});
}
void FacebookManager::LogUnlockAchievementEvent(Engine& e) {
    Send(e, "fb_mobile_achievement_unlocked", std::nullopt, {{"fb_description", T("level 20")}});
}
// The search text is fixed and means "collect the day 2 gift pack"; nothing typed by a player is
// sent.
void FacebookManager::LogSearchEvent(Engine& e) {
    Send(e, "fb_mobile_search", std::nullopt,
         {{"fb_content_id", T("Search")},
          {"fb_content_type", T("1")},
          {"fb_search_string", T("领取第 2 日礼包")},
          {"fb_success", I(1)}});
}
void FacebookManager::LogViewContentEvent(Engine& e) {
    Send(e, "fb_mobile_content_view", 0.f,
         {{"fb_content_type", T("1")},
          {"fb_content_id", T("ViewContent")},
          {"fb_currency", T("USD")}});
}
void FacebookManager::LogSpendCreditsEvent(Engine& e) {
    Send(e, "fb_mobile_spent_credits", 0.f,
         {{"fb_content_id", T("SpendCredits")}, {"fb_content_type", T("1")}});
}
// A custom event whose name alone carries the meaning, hence no value and no parameters; the next
// two work alike.
void FacebookManager::LogAppPurchaseDailySaleEvent(Engine& e) {
    Send(e, "AppPurchaseDailySale", std::nullopt, {});
}
void FacebookManager::LogLevelThirtyEvent(Engine& e) {
    Send(e, "LevelThirty", std::nullopt, {});
}
void FacebookManager::LogLoginFifthCollectEvent(Engine& e) {
    Send(e, "LoginFifthCollect", std::nullopt, {});
}
void FacebookManager::LogAddToWishlistEvent(Engine& e) {
    Send(e, "fb_mobile_add_to_wishlist", 0.f,
         {{"fb_content_id", T("AddToWishlist")},
          {"fb_content_type", T("1")},
          {"fb_currency", T("USD")}});
}
void FacebookManager::LogContactEvent(Engine& e) {
    Send(e, "Contact", std::nullopt, {});
}
// Parsing stands outside Guard, so a malformed amount throws to the caller before anything is
// logged, whereas an SDK failure only leaves an error line. It uses the SDK's purchase call, with
// the currency fixed to USD, and not Send.
void FacebookManager::LogPurchaseEvent(Engine& e, const std::string& money) {
    double amount = ParseMoney(money);
    BridgeText::Guard("LogPurchaseEvent", [&] { e.sdk().facebook().LogPurchase(amount, "USD"); });
}

// Lists the events that need nothing but the engine, so they fit one function pointer type.
// LogPurchasedEvent, LogRateEvent and LogPurchaseEvent take an argument and are therefore absent.
// A new event without arguments has to be added here as well.
const std::vector<FacebookManager::AppEvent>& FacebookManager::AppEvents() {
    static const std::vector<AppEvent> events = {
        {"LogAddToCartEvent", &LogAddToCartEvent},
        {"LogAddPaymentInfoEvent", &LogAddPaymentInfoEvent},
        {"LogInitiateCheckoutEvent", &LogInitiateCheckoutEvent},
        {"LogAchieveLevelEvent", &LogAchieveLevelEvent},
        {"LogCompleteTutorialEvent", &LogCompleteTutorialEvent},
        {"LogCompleteRegistrationEvent", &LogCompleteRegistrationEvent},
        {"LogUnlockAchievementEvent", &LogUnlockAchievementEvent},
        {"LogSearchEvent", &LogSearchEvent},
        {"LogViewContentEvent", &LogViewContentEvent},
        {"LogSpendCreditsEvent", &LogSpendCreditsEvent},
        {"LogAppPurchaseDailySaleEvent", &LogAppPurchaseDailySaleEvent},
        {"LogLevelThirtyEvent", &LogLevelThirtyEvent},
        {"LogLoginFifthCollectEvent", &LogLoginFifthCollectEvent},
        {"LogAddToWishlistEvent", &LogAddToWishlistEvent},
        {"LogContactEvent", &LogContactEvent},
    };
    // The list is built on the first call and lives until the program ends, so the reference may
    // be kept.
    return events;
}

}  // namespace lumora
