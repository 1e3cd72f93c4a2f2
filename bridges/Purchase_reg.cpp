/*
 * Makes Purchase creatable by scripts and ties its fields to script names through member pointers.
 * The quoted names are what scripts use, so changing one breaks the scripts that fill the record.
 */
#include "bridges/Purchase.h"
#include "engine/reflect/ClassBuilder.h"

namespace lumora {

void RegisterPurchaseClasses() {
    engine::ClassRegistrar<Purchase> reg{"Purchase", [](auto& c) {
                                             c.Base("Object");
                                             c.Constructor();
                                             c.Field("orderItem", &Purchase::orderItem);
                                             c.Field("roleId", &Purchase::roleId);
                                             c.Field("orderSign", &Purchase::orderSign);
                                             c.Field("orderNo", &Purchase::orderNo);
                                             // The amount is text, so the record neither parses
                                             // nor rounds it.
                                             c.Field("money", &Purchase::money);
                                             c.Field("currencyType", &Purchase::currencyType);
                                             c.Field("userId", &Purchase::userId);
                                             // The one numeric field: 32-bit and 0 in a new
                                             // record, where the others start as empty strings.
                                             c.Field("serverId", &Purchase::serverId);
                                         }};
}

}  // namespace lumora
