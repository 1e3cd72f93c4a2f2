/*
 * Calls methods of the current Android activity and turns exceptions into a log line plus a false
 * or fallback result. The typed calls all go through Invoke.
 */
#include "bridges/HostBridge.h"

#include "core/Util.h"

namespace lumora {

using namespace engine;

bool HostBridge::Invoke(const std::string& method, const Args& args, HostResultKind kind,
                        HostResult& out) {
    try {
        auto activity = AndroidPlayer::currentActivity();
        // Thrown so that a missing activity takes the same logging path as a failed call.
        if (!activity) throw HostError("no Android runtime: cannot call " + method);
        // Assigned only when the call returns, so a failure leaves out unchanged.
        out = activity->Call(method, args, kind);
        return true;
    } catch (const std::exception& e) {
        Util::LogError(e.what());
    } catch (...) {
        Util::LogError("host call " + method + " failed");
    }
    return false;
}

bool HostBridge::Call(const std::string& method, const Args& args) {
    HostResult r;
    return Invoke(method, args, HostResultKind::None, r);
}

// With a fallback of -1, a host result of 0 returns 0 and a failed call returns -1.
int HostBridge::CallInt(const std::string& method, const Args& args, int fallback) {
    HostResult r;
    return Invoke(method, args, HostResultKind::Int, r) ? r.intValue : fallback;
}

std::string HostBridge::CallString(const std::string& method, const Args& args,
                                   const std::string& fallback) {
    HostResult r;
    return Invoke(method, args, HostResultKind::Text, r) ? r.text : fallback;
}

}  // namespace lumora
