/*
 * Converts 64-bit integers to and from doubles and decimal text without silent rounding or
 * wrapping, and validates UTF-8. The parsers and double converters report failure through their
 * result and write out only on success. The formatters return a length and add no terminating
 * zero.
 */
#include "luabind/modules/pb/PbScalar.h"

#include <charconv>
#include <cmath>

namespace lumora::luabind::pb {

namespace {
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

bool ParseInt64(std::string_view text, int64_t& out) {
    std::string_view digits = text;
    // The sign is dropped only for the digit check. from_chars reads the whole text, so
    // -9223372036854775808 parses although its magnitude does not fit an int64_t.
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (!AllDigits(digits)) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseUInt64(std::string_view text, uint64_t& out) {
    if (!AllDigits(text)) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool DoubleToInt64(double d, int64_t& out) {
    // -2^63 is exact as a double; 2^63 is the first value out of range.
    if (!(d == std::floor(d)) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return false;
    out = static_cast<int64_t>(d);
    return true;
}

bool DoubleToUInt64(double d, uint64_t& out) {
    // NaN fails the comparison with its floor; infinity equals its floor and is caught by the
    // range tests.
    if (!(d == std::floor(d)) || d < 0.0 || d >= 18446744073709551616.0) return false;
    out = static_cast<uint64_t>(d);
    return true;
}

int FormatInt64(int64_t v, char* buf) {
    // The longest result has 20 characters, so 24 bytes always suffice.
    return static_cast<int>(std::to_chars(buf, buf + 24, v).ptr - buf);
}

int FormatUInt64(uint64_t v, char* buf) {
    return static_cast<int>(std::to_chars(buf, buf + 24, v).ptr - buf);
}

bool IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        unsigned min;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
            c &= 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
            c &= 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
            c &= 0x07;
        } else
            return false;
        // The lead byte and all its continuation bytes must fit: E2 82 at the end leaves two bytes
        // where three are needed.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            c = (c << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

}  // namespace lumora::luabind::pb
