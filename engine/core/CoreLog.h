#pragma once

#include <string>

namespace lumora::engine {

enum class CoreLogLevel { Log, Warning, Error };
using LogLevel = CoreLogLevel;

// The engine core's own diagnostics (bad calls, failed routines), written to the current
// Engine's console (the process default console while none is live).
void CoreLog(CoreLogLevel level, const std::string& text);

}  // namespace lumora::engine
