/*
 * Reads the system clock in the forms Util offers: Unix milliseconds, a readable local stamp, and
 * 100 ns ticks of local time since year 1, which DateTimeToInt folds into 32 bits.
 */
#include <chrono>
#include <cmath>
#include <ctime>

#include "core/Util.h"

namespace lumora {
namespace {

// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

}  // namespace

int64_t Util::GetTime() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double Util::GetTimeStamp() {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // Rounds where GetTime truncates: 1600 microseconds give 2 here and 1 there.
    return std::round(static_cast<double>(us) / 1000.0);
}

std::string Util::DateTimeString() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Fields are not zero-padded: 5 March 2024, 07:08:09 gives 2024_3_5_7_8_9.
    return std::to_string(tm.tm_year + 1900) + "_" + std::to_string(tm.tm_mon + 1) + "_" +
           std::to_string(tm.tm_mday) + "_" + std::to_string(tm.tm_hour) + "_" +
           std::to_string(tm.tm_min) + "_" + std::to_string(tm.tm_sec);
}

int64_t Util::LocalTicks() {
    using namespace std::chrono;
    auto now = system_clock::now();
    int64_t ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm_gmtoff is in seconds, so UTC+2 adds 7200 * 10000000 ticks.
    return kUnixEpochTicks + ticks + static_cast<int64_t>(tm.tm_gmtoff) * 10000000LL;
}

int32_t Util::DateTimeToInt() {
    const int64_t ticks = LocalTicks();
    // XORs the low and high halves, so both affect the result.
    return static_cast<int32_t>(static_cast<uint32_t>(ticks) ^
                                static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32));
}

}  // namespace lumora
