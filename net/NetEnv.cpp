#include "net/NetEnv.h"

#include <atomic>
#include <mutex>

#include "engine/log/Console.h"

namespace lumora {

namespace {
std::atomic<int> g_debugMode{0};
std::mutex g_sinkLock;
NetLogSink g_sink;

void Emit(const char* level, const std::string& text) {
    std::lock_guard<std::mutex> lk(g_sinkLock);
    if (g_sink) g_sink(level, text);
}
}  // namespace

int NetDebugMode() { return g_debugMode.load(); }
std::string NetSocketAddress() { return {}; }
int NetSocketPort() { return 0; }

void NetLogWarning(const std::string& text) { Emit("_WARNING: ", text); }
void NetLogError(const std::string& text) { Emit("_ERROR: ", text); }
void NetEngineLogError(const std::string& text) {
    engine::Debug::LogError(text);
    Emit("engine: ", text);
}

void SetNetDebugModeForTest(int mode) { g_debugMode = mode; }
void SetNetLogSinkForTest(NetLogSink sink) {
    std::lock_guard<std::mutex> lk(g_sinkLock);
    g_sink = std::move(sink);
}

}  // namespace lumora
