/*
 * Checks that 64-bit integers cross between Lua and protobuf without losing a digit. Lua numbers
 * are used while a double is exact, up to 2^53 in size, and decimal strings beyond that. One
 * parameterised test encodes a value, decodes it and compares; the other feeds values that must be
 * refused and looks for the reason. The cases hold Lua source text, so quotes inside an input
 * decide whether a string or a number is passed.
 */
#include "PbFixture.h"

namespace lumora::luabind::pb::test {
namespace {

// One round trip: the field of game.Player to set, and the Lua text for what goes in and what
// comes out.
struct Int64Case {
    const char* field;
    const char* input;    // Lua expression encoded
    const char* decoded;  // Lua expression decode must give
};

class PbInt64 : public PbFixture, public ::testing::WithParamInterface<Int64Case> {};

TEST_P(PbInt64, KeepsEveryValueExact) {
    const Int64Case& c = GetParam();
    // Pastes the case into a chunk. For chips with 2^60 it encodes { chips = 2^60 } and then runs
    // same(t.chips, '1152921504606846976'). Since same compares types first, a number where a
    // string is expected fails as well.
    std::string code =
        std::string("local t = pb.decode('game.Player', pb.encode('game.Player', { ") + c.field +
        " = " + c.input + " }))\n" + "same(t." + c.field + ", " + c.decoded + ")";
    EXPECT_EQ(Run(code), "") << code;
}

// The output form depends on the size of the value, not on the input form: the string '42' comes
// back as a number, and the number 2^60 as a string. The other fields repeat the check for
// unsigned, zigzag, fixed-width and map values. The stamp value lies above the int64 maximum, so
// reading it as signed would turn it negative.
INSTANTIATE_TEST_SUITE_P(Values, PbInt64,
                         ::testing::Values(
                             // Up to 2^53 a double is exact: numbers both ways.
                             Int64Case{"chips", "9007199254740992", "9007199254740992"},
                             Int64Case{"chips", "-9007199254740992", "-9007199254740992"},
                             Int64Case{"chips", "'42'", "42"},
                             // Beyond, decimal strings both ways.
                             Int64Case{"chips", "'9007199254740993'", "'9007199254740993'"},
                             Int64Case{"chips", "'-9007199254740993'", "'-9007199254740993'"},
                             Int64Case{"chips", "'9223372036854775807'", "'9223372036854775807'"},
                             Int64Case{"chips", "'-9223372036854775808'", "'-9223372036854775808'"},
                             Int64Case{"chips", "2^60", "'1152921504606846976'"},
                             Int64Case{"id", "'18446744073709551615'", "'18446744073709551615'"},
                             Int64Case{"id", "'9007199254740993'", "'9007199254740993'"},
                             Int64Case{"delta", "'-4611686018427387905'", "'-4611686018427387905'"},
                             Int64Case{"stamp", "'12345678901234567890'", "'12345678901234567890'"},
                             Int64Case{"offset", "'-9007199254740995'", "'-9007199254740995'"},
                             Int64Case{"bets", "{ a = '9007199254740993' }",
                                       "{ a = '9007199254740993' }"}));

// A value that encode must refuse, with a part of the expected message.
struct BadInt64Case {
    const char* field;
    const char* input;
    const char* error;
};

class PbBadInt64 : public PbFixture, public ::testing::WithParamInterface<BadInt64Case> {};

TEST_P(PbBadInt64, IsRejectedWithTheReason) {
    const BadInt64Case& c = GetParam();
    std::string error =
        Run(std::string("pb.encode('game.Player', { ") + c.field + " = " + c.input + " })");
    // If encode accepted the value, the error would be empty and the search would fail, so this
    // also proves that the call raised.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

// Limits are tested one step outside: int64 ends at 9223372036854775807 and uint64 at
// 18446744073709551615. The same fault reads differently by input form: the string '-1' for id is
// not a valid decimal for uint64, while the number -1 is out of range. Spaces, hex and trailing
// letters are refused, so a string has to be a plain decimal integer as a whole. 0/0 is NaN, which
// is no integer.
INSTANTIATE_TEST_SUITE_P(
    Values, PbBadInt64,
    ::testing::Values(
        BadInt64Case{"chips", "'9223372036854775808'", "decimal integer expected for int64"},
        BadInt64Case{"chips", "'12abc'", "got '12abc'"},
        BadInt64Case{"chips", "' 12'", "decimal integer expected"},
        BadInt64Case{"chips", "'0x10'", "decimal integer expected"},
        BadInt64Case{"chips", "''", "decimal integer expected"},
        BadInt64Case{"chips", "1.5", "fraction"},
        BadInt64Case{"chips", "2^63", "out of range for int64"},
        BadInt64Case{"chips", "0/0", "integer expected"},
        BadInt64Case{"id", "'-1'", "decimal integer expected for uint64"},
        BadInt64Case{"id", "-1", "out of range for uint64"},
        BadInt64Case{"id", "'18446744073709551616'", "decimal integer expected"},
        BadInt64Case{"chips", "true", "number or decimal string expected, got boolean"}));

}  // namespace
}  // namespace lumora::luabind::pb::test
