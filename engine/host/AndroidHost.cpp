/*
 * Holds the process-wide current activity under a mutex; callers get their own shared_ptr, so a
 * swap cannot destroy a host mid-call.
 */
#include "engine/host/AndroidHost.h"

#include <mutex>

namespace lumora::engine {

namespace {
std::mutex g_mutex;
std::shared_ptr<IAndroidHost> g_host;
}  // namespace

std::shared_ptr<IAndroidHost> AndroidPlayer::currentActivity() {
    std::lock_guard lock(g_mutex);
    return g_host;
}

void AndroidPlayer::SetCurrentActivity(std::shared_ptr<IAndroidHost> host) {
    std::lock_guard lock(g_mutex);
    g_host = std::move(host);
}

}  // namespace lumora::engine
