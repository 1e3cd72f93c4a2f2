#include "engine/core/CoreLog.h"

#include <cstdio>

namespace lumora::engine {

void CoreLog(CoreLogLevel level, const std::string& text) {
    const char* tag = level == CoreLogLevel::Error ? "[engine] error: "
                      : level == CoreLogLevel::Warning ? "[engine] warning: "
                                                       : "[engine] ";
    std::fprintf(stderr, "%s%s\n", tag, text.c_str());
}

}  // namespace lumora::engine
