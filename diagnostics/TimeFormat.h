#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace lumora {

// Local time in the custom date-format notation scripts know ("yyyy.MM.dd_HH.mm.ss.ffff"):
// y, M, d, H, h, m, s, f and F in runs, t/tt, quoted literals and "\" escapes; any other
// character stands for itself.
std::string FormatLocalTime(std::string_view format, std::chrono::system_clock::time_point when);
inline std::string FormatLocalTime(std::string_view format) {
    return FormatLocalTime(format, std::chrono::system_clock::now());
}

}  // namespace lumora
