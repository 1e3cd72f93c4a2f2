/*
 * Converts a Value to the kind a TypeRef asks for, or throws BridgeError. StandardConvert settles
 * nil first, then picks a helper by the target type, and each helper switches on the type of the
 * source. Pairs with no conversion end in Cast with kind InvalidCast, text that does not parse
 * gives Format, and a number that does not fit gives Overflow.
 */
#include "scripting/StandardConversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace lumora {

using engine::TypeRef;
using engine::Value;
using engine::ValueType;

namespace {

// Marked noreturn because the switches below rely on it: a case that ends in Cast neither returns
// a value nor falls into the next case.
[[noreturn]] void Cast(const Value& v, const TypeRef& to) {
    throw BridgeError("InvalidCast", "cannot convert " + std::string(v.typeName()) + " " +
                                         v.ToString() + " to " + to.Name());
}

// The casts to unsigned char are needed because isspace is undefined for negative char values,
// such as UTF-8 bytes where char is signed. Text of spaces alone comes back empty.
std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The range of the integer kind `to` as doubles: [lo, hi).
void Range(const TypeRef& to, double& lo, double& hi) {
    // A width of 0 gets the 64-bit bounds. Eight bits give [0, 256) unsigned and [-128, 128)
    // signed. The upper end is exclusive because 2^63 is exact as a double and 2^63 - 1 is not.
    const int bits = to.intBits ? to.intBits : 64;
    if (to.intUnsigned) {
        lo = 0;
        hi = std::ldexp(1.0, bits);
    } else {
        lo = -std::ldexp(1.0, bits - 1);
        hi = std::ldexp(1.0, bits - 1);
    }
}

Value ToInteger(const Value& v, const TypeRef& to) {
    double lo, hi;
    Range(to, lo, hi);
    auto overflow = [&] {
        throw BridgeError("Overflow", v.ToString() + " is out of range for " + to.Name() + " (" +
                                          std::to_string(to.intBits) + " bits)");
    };
    switch (v.type()) {
        case ValueType::Bool:
            return Value(static_cast<int64_t>(v.boolUnchecked() ? 1 : 0));
        case ValueType::Integer: {
            const int64_t i = v.integerUnchecked();
            // The upper test is skipped at 64 bits: the largest int64_t rounds up to 2^63 as a
            // double, equals hi and would be refused although it fits.
            if (to.intUnsigned ? i < 0 || (to.intBits < 64 && static_cast<double>(i) >= hi)
                               : static_cast<double>(i) < lo ||
                                     (to.intBits < 64 && static_cast<double>(i) >= hi))
                overflow();
            return v;
        }
        case ValueType::Number: {
            const double d = v.numberUnchecked();
            // NaN has to be caught here, since it fails both comparisons below and would reach the
            // cast.
            if (!std::isfinite(d)) overflow();
            const double r = std::nearbyint(d);  // the default rounding: halves to even
            // The test follows the rounding: for 8 unsigned bits, 255.4 becomes 255 and passes,
            // while 255.5 becomes 256 and overflows.
            if (r < lo || r >= hi) overflow();
            return Value(static_cast<int64_t>(r));
        }
        case ValueType::Text: {
            std::string s = Trimmed(v.textUnchecked());
            const char* b = s.data();
            // from_chars does not accept a leading plus sign, so it is stepped over.
            if (!s.empty() && s[0] == '+') ++b;
            int64_t i = 0;
            auto [p, ec] = std::from_chars(b, s.data() + s.size(), i);
            // Tested before the range error: from_chars moves p past all the digits even when they
            // overflow, so twenty nines followed by "x" is a Format error, and the twenty nines
            // alone an Overflow.
            if (s.empty() || ec == std::errc::invalid_argument || p != s.data() + s.size())
                throw BridgeError("Format", "'" + v.textUnchecked() + "' is not a whole number");
            if (ec == std::errc::result_out_of_range) overflow();
            // The parsed number goes through the Integer case for the target's own range: "300"
            // parses, then overflows 8 bits.
            return ToInteger(Value(i), to);
        }
        default:
            Cast(v, to);
    }
}

Value ToNumber(const Value& v, const TypeRef& to) {
    switch (v.type()) {
        case ValueType::Bool:
            return Value(v.boolUnchecked() ? 1.0 : 0.0);
        case ValueType::Integer:
            // Above 2^53 not every integer has a double: 9007199254740993 becomes
            // 9007199254740992.
            return Value(static_cast<double>(v.integerUnchecked()));
        case ValueType::Number:
            return v;
        case ValueType::Text: {
            std::string s = Trimmed(v.textUnchecked());
            char* end = nullptr;
            double d = s.empty() ? 0 : std::strtod(s.c_str(), &end);
            // strtod must use up the whole text, so "12px" fails. Empty text needs its own test,
            // because there the end pointer would equal the start and pass as 0.
            if (s.empty() || end != s.c_str() + s.size())
                throw BridgeError("Format", "'" + v.textUnchecked() + "' is not a number");
            return Value(d);
        }
        default:
            Cast(v, to);
    }
}

Value ToBool(const Value& v, const TypeRef& to) {
    switch (v.type()) {
        case ValueType::Bool:
            return v;
        case ValueType::Integer:
            return Value(v.integerUnchecked() != 0);
        case ValueType::Number:
            // NaN compares unequal to 0, so it becomes true.
            return Value(v.numberUnchecked() != 0);
        case ValueType::Text: {
            std::string s = Trimmed(v.textUnchecked());
            // Case and outer spaces do not matter, so " True " is accepted; "1" is not, although
            // the number 1 converts.
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (s == "true") return Value(true);
            if (s == "false") return Value(false);
            throw BridgeError("Format", "'" + v.textUnchecked() + "' is not true or false");
        }
        default:
            Cast(v, to);
    }
}

Value ToText(const Value& v, const TypeRef& to) {
    switch (v.type()) {
        case ValueType::Nil:
        case ValueType::Text:
            return v;
        case ValueType::Bool:
            return Value(v.boolUnchecked() ? "true" : "false");
        case ValueType::Integer:
            return Value(std::to_string(v.integerUnchecked()));
        case ValueType::Number: {
            char buf[64];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double: 0.1 gives "0.1" and 3.0 gives "3".
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v.numberUnchecked());
            return Value(std::string(buf, ec == std::errc() ? p : buf));
        }
        default:
            Cast(v, to);
    }
}

}  // namespace

bool IsValueOrText(const TypeRef& t) {
    switch (t.type) {
        case ValueType::Bool:
        case ValueType::Integer:
        case ValueType::Number:
        case ValueType::Text:
        case ValueType::Vector2:
        case ValueType::Vector3:
        case ValueType::Vector4:
        case ValueType::Quaternion:
        case ValueType::Color:
        case ValueType::Color32:
        case ValueType::Rect:
        case ValueType::Matrix4x4:
            return true;
        default:
            return false;
    }
}

Value StandardConvert(const Value& v, const TypeRef& to) {
    // Text is left out because it may be nil, as references may.
    const bool valueKind = IsValueOrText(to) && to.type != ValueType::Text;
    if (v.isNil()) {
        if (valueKind) throw BridgeError("InvalidCast", "nil cannot become " + to.Name());
        return v;
    }
    switch (to.type) {
        case ValueType::Any:
            return v;
        case ValueType::Integer:
            // Even an integer is refused for an enumeration.
            if (to.isEnum) Cast(v, to);
            return ToInteger(v, to);
        case ValueType::Number:
            return ToNumber(v, to);
        case ValueType::Bool:
            return ToBool(v, to);
        case ValueType::Text:
            return ToText(v, to);
        case ValueType::Object:
            // A target without an isInstance test takes any object.
            if (v.type() == ValueType::Object &&
                (!to.isInstance || to.isInstance(v.objectUnchecked())))
                return v;
            Cast(v, to);
        default:
            if (v.type() == to.type) return v;
            Cast(v, to);
    }
}

}  // namespace lumora
