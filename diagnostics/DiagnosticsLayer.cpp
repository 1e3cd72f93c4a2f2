#include "diagnostics/DiagnosticsLayer.h"

#include <mutex>

#include "engine/EngineLayer.h"

// Each *_reg.cpp of this layer defines one of these.
namespace lumora {
void RegisterDebugLogClasses();
void RegisterDebugLogShowClasses();
}  // namespace lumora

namespace lumora {

void RegisterDiagnosticsLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        lumora::engine::RegisterEngineLayer();
        RegisterDebugLogClasses();
        RegisterDebugLogShowClasses();
    });
}

}  // namespace lumora
