/*
 * Forwards the network layer's configuration reads and log lines to AppConst, DebugLog and the
 * engine log; nothing is cached, so each call sees the constant's current value.
 */
#include "net/NetEnv.h"

#include "core/AppConst.h"
#include "diagnostics/DebugLog.h"
#include "engine/log/Console.h"

namespace lumora {

int NetDebugMode() {
    return AppConst::DebugMode;
}
std::string NetSocketAddress() {
    return AppConst::SocketAddress;
}
int NetSocketPort() {
    return AppConst::SocketPort;
}

void NetLogWarning(const std::string& text) {
    DebugLog::LogWarning(text);
}
void NetLogError(const std::string& text) {
    DebugLog::LogError(text);
}
void NetEngineLogError(const std::string& text) {
    engine::Debug::LogError(text);
}

}  // namespace lumora
