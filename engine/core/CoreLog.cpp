/*
 * Maps a core log level to the console's LogType, with plain Log as the default, and writes the
 * text there.
 */
#include "engine/core/CoreLog.h"

#include "engine/log/Console.h"

namespace lumora::engine {

void CoreLog(CoreLogLevel level, const std::string& text) {
    LogType t = level == CoreLogLevel::Error     ? LogType::Error
                : level == CoreLogLevel::Warning ? LogType::Warning
                                                 : LogType::Log;
    Debug::console().Write(t, text);
}

}  // namespace lumora::engine
