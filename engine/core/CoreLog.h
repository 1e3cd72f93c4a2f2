#pragma once

#include <string>

namespace lumora::engine {

enum class CoreLogLevel { Log, Warning, Error };
using LogLevel = CoreLogLevel;

// The engine core's own diagnostics (bad calls, failed routines). Goes to the current Engine's
// console when there is one, else to stderr.
void CoreLog(CoreLogLevel level, const std::string& text);

}  // namespace lumora::engine
