#pragma once

#include <cstdint>
#include <string_view>

namespace lumora::luabind::pb {

// Integers a double holds exactly; 64-bit values outside travel as decimal text.
inline constexpr int64_t kExactDoubleLimit = int64_t(1) << 53;

// Strict decimal parsing ("-"? digits, nothing else); false on junk or overflow.
bool ParseInt64(std::string_view text, int64_t& out);
bool ParseUInt64(std::string_view text, uint64_t& out);

// Converts an integral double in range; false for fractions, NaN, infinities, overflow.
bool DoubleToInt64(double d, int64_t& out);
bool DoubleToUInt64(double d, uint64_t& out);

// Writes the decimal form into buf (at least 24 bytes) and returns its length.
int FormatInt64(int64_t v, char* buf);
int FormatUInt64(uint64_t v, char* buf);

// Proto3 string fields must hold UTF-8.
bool IsValidUtf8(std::string_view s);

}  // namespace lumora::luabind::pb
