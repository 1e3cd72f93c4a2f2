/*
 * Stores no size of its own: each getter makes a host call and passes its fallback along.
 */
#include "bridges/AndroidScreenPixels.h"

#include "bridges/HostBridge.h"

namespace lumora {

int AndroidScreenPixels::getScreenWidthPixels() {
    return HostBridge::CallInt("getScreenWidthPixels", {}, 1920);
}

int AndroidScreenPixels::getScreenHeightPixels() {
    return HostBridge::CallInt("getScreenHeightPixels", {}, 1080);
}

}  // namespace lumora
