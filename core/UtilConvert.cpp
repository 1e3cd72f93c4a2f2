#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>

#include "core/Util.h"
#include "engine/log/Console.h"

namespace lumora {
namespace {

std::mutex g_randomMutex;
std::mt19937& Engine() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// Conversions follow the scripts' number rules: fractions round halves to even, text is parsed,
// nil is 0. Anything that does not convert is logged once per call and gives 0.
bool ToDouble(const engine::Value& o, double& out) {
    switch (o.type()) {
        case engine::ValueType::Nil:
            out = 0;
            return true;
        case engine::ValueType::Bool:
            out = o.AsBool() ? 1 : 0;
            return true;
        case engine::ValueType::Integer:
            out = static_cast<double>(o.AsInteger());
            return true;
        case engine::ValueType::Number:
            out = o.AsNumber();
            return true;
        case engine::ValueType::Text: {
            const std::string& s = o.AsText();
            size_t b = s.find_first_not_of(" \t\r\n");
            size_t e = s.find_last_not_of(" \t\r\n");
            // Blank text is a failure, not a zero, unlike nil.
            if (b == std::string::npos) return false;
            const char* first = s.data() + b;
            const char* last = s.data() + e + 1;
            // from_chars accepts a leading minus but no plus, so the plus is skipped here.
            if (*first == '+') ++first;
            auto r = std::from_chars(first, last, out);
            // The whole trimmed text has to be used up: " 12 " converts, "12x" does not.
            return r.ec == std::errc() && r.ptr == last;
        }
        default:
            return false;
    }
}

void Fail(const char* what, const engine::Value& o) {
    engine::Debug::console().LogError(std::string("Util.") + what + ": cannot convert " +
                                      o.ToString());
}

template <class I>
I ToInteger(const engine::Value& o, const char* what) {
    // Integers are compared as integers, because a trip through double would lose digits above
    // 2^53.
    if (o.type() == engine::ValueType::Integer) {
        int64_t v = o.AsInteger();
        if (v >= std::numeric_limits<I>::min() && v <= std::numeric_limits<I>::max())
            return static_cast<I>(v);
        Fail(what, o);
        return 0;
    }
    double d = 0;
    if (!ToDouble(o, d) || !std::isfinite(d)) {
        Fail(what, o);
        return 0;
    }
    double r = std::nearbyint(d);  // the default rounding mode: halves to even
    // The upper bound is written as minus the minimum, a power of two that double holds exactly;
    // the maximum of int64_t would round up to 2^63 and let that value through to an overflowing
    // cast.
    if (r < static_cast<double>(std::numeric_limits<I>::min()) ||
        r >= -static_cast<double>(std::numeric_limits<I>::min())) {
        Fail(what, o);
        return 0;
    }
    return static_cast<I>(r);
}

}  // namespace

int32_t Util::Int(const engine::Value& o) {
    return ToInteger<int32_t>(o, "Int");
}
int64_t Util::Long(const engine::Value& o) {
    return ToInteger<int64_t>(o, "Long");
}

float Util::Float(const engine::Value& o) {
    double d = 0;
    if (!ToDouble(o, d)) {
        Fail("Float", o);
        return 0;
    }
    const double single = static_cast<float>(d);
    // Infinity and NaN come back as they are, without a log line, whereas ToInteger refuses them.
    if (!std::isfinite(single)) return static_cast<float>(single);
    // Rounds to two decimals, halves to even: 0.125 becomes 12.5, then 12, then 0.12.
    return static_cast<float>(std::nearbyint(single * 100.0) / 100.0);
}

std::vector<uint8_t> Util::StringToBytes(std::string_view str) {
    return std::vector<uint8_t>(str.begin(), str.end());
}

int Util::RandomInt(int min, int max) {
    // max itself is never drawn: 0 and 3 give 0, 1 or 2. An empty or reversed range gives min.
    if (max <= min) return min;
    std::lock_guard lock(g_randomMutex);
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Util::RandomFloat(float min, float max) {
    if (max < min) std::swap(min, max);
    std::lock_guard lock(g_randomMutex);
    // Both ends included.
    float v = std::uniform_real_distribution<float>(
        min, std::nextafter(max, std::numeric_limits<float>::max()))(Engine());
    // The distribution's upper limit lies one step above max, so a draw that lands there is pulled
    // back.
    return v > max ? max : v;
}

void Util::SeedRandom(uint32_t seed) {
    std::lock_guard lock(g_randomMutex);
    Engine().seed(seed);
}

std::string Util::Uid(const std::string& uid) {
    // Keeps what follows the last underscore: "a_b_12" gives "12", and text without one is
    // returned whole.
    auto p = uid.find_last_of('_');
    return p == std::string::npos ? uid : uid.substr(p + 1);
}

}  // namespace lumora
