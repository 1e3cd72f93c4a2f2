/*
 * Turns a time point into local-time text by walking a format string once. Each pass of the loop
 * takes a run of one repeated character, and the run's length picks the width or style of that
 * field; quotes and backslashes advance the index themselves. The broken-down time and the
 * sub-second ticks are worked out once up front, so all fields describe the same instant.
 */
#include "diagnostics/TimeFormat.h"

#include <ctime>

namespace lumora {
namespace {

void Number(std::string& out, long value, size_t width) {
    std::string digits = std::to_string(value);
    // Pads but never cuts: 7 at width 2 gives "07", while 12 at width 1 stays "12".
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

std::string FormatLocalTime(std::string_view format, std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const std::time_t secs = system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&secs, &tm);
    // Ticks of 100 ns within the second, the finest fraction the notation names.
    auto sinceSecond = when - system_clock::from_time_t(secs);
    long ticks = static_cast<long>(duration_cast<nanoseconds>(sinceSecond).count() / 100);
    // The conversion to whole seconds may round up, or toward zero before 1970, which leaves a
    // negative remainder; it counts as 0.
    if (ticks < 0) ticks = 0;

    std::string out;
    out.reserve(format.size() + 8);
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
            case 'y':
                // For 2005, "y" gives 5, "yy" gives 05 and "yyyy" gives 2005.
                if (run <= 2)
                    Number(out, (tm.tm_year + 1900) % 100, run);
                else
                    Number(out, tm.tm_year + 1900, run);
                break;
            case 'M':
                Number(out, tm.tm_mon + 1, run > 2 ? 2 : run);
                break;
            case 'd':
                Number(out, tm.tm_mday, run > 2 ? 2 : run);
                break;
            case 'H':
                Number(out, tm.tm_hour, run > 2 ? 2 : run);
                break;
            case 'h':
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                Number(out, tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12, run > 2 ? 2 : run);
                break;
            case 'm':
                Number(out, tm.tm_min, run > 2 ? 2 : run);
                break;
            case 's':
                Number(out, tm.tm_sec, run > 2 ? 2 : run);
                break;
            case 'f':
            case 'F': {
                size_t n = run > 7 ? 7 : run;
                long v = ticks;
                // Drops the digits beyond the run by truncation: with 1234567 ticks, "ffff"
                // divides three times and leaves 1234. "F" then strips trailing zeros, so a zero
                // fraction prints nothing.
                for (size_t k = n; k < 7; ++k) v /= 10;
                std::string digits;
                Number(digits, v, n);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                }
                out += digits;
                break;
            }
            case 't':
                out += run == 1 ? (tm.tm_hour < 12 ? "A" : "P") : (tm.tm_hour < 12 ? "AM" : "PM");
                break;
            case '\'':
            case '"': {
                // A literal without its closing quote runs to the end of the format. The index
                // moves past the closing quote here, so the run length, which would count adjacent
                // quotes, must not be added as well.
                size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) end = format.size();
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case '\\':
                // A backslash at the very end has nothing to escape and prints nothing.
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace lumora
