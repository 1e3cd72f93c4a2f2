/*
 * Tests how the pb module maps enums, declared defaults, required fields and oneofs between Lua
 * tables and bytes. The fixture adds a proto2 schema, hall.Profile, to the game schema of its
 * base, since proto3 has neither required fields nor closed enums. The tests run Lua chunks whose
 * asserts raise on a mismatch, so an empty string from Run means success, and error tests search
 * the returned message instead.
 */
#include "PbFixture.h"

namespace lumora::luabind::pb::test {
namespace {

// The default of big is 2^53 + 1, the first positive integer a double can't hold, so a detour
// through a Lua number would show up as a wrong last digit. vip and uid declare no default, which
// lets the tests tell declared values from the zero value of a type.
const char* kProfileProto = R"(
syntax = "proto2";
package hall;
enum Level { BRONZE = 1; SILVER = 2; GOLD = 3; }
message Profile {
  optional int32 coins = 1 [default = 100];
  optional string title = 2 [default = "guest"];
  optional Level level = 3 [default = SILVER];
  optional int64 big = 4 [default = 9007199254740993];
  optional bool vip = 5;
  optional double rate = 6 [default = 0.5];
  repeated int32 ids = 7;
  optional Profile friend = 8;
  oneof pick { int32 a = 9; int32 b = 10; }
  required int32 uid = 11;
}
)";

class PbEnumDefaults : public PbFixture {
protected:
    void SetUp() override {
        // The base has to run first: it creates the Lua state and the protoc global that the next
        // two lines use.
        PbFixture::SetUp();
        SetGlobalString("PROFILE_PROTO", kProfileProto);
        ASSERT_EQ(Run("assert(protoc.load(PROFILE_PROTO, 'profile.proto'))"), "");
    }
};

TEST_F(PbEnumDefaults, EnumByNameAndByNumberGiveTheSameBytes) {
    // The name and the number must encode alike, but decoding gives the name by default. pb.enum
    // maps in both directions, takes the type name with or without a leading dot, and yields nil
    // for an unknown name, an undeclared number or a fraction.
    EXPECT_EQ(Run(R"(
    assert(pb.encode("game.Card", { suit = "SPADES" }) == pb.encode("game.Card", { suit = 2 }))
    same(pb.decode("game.Card", pb.encode("game.Card", { suit = 2 })), { suit = "SPADES" })
    assert(pb.enum("game.Suit", "HEARTS") == 1)
    assert(pb.enum(".game.Suit", 2) == "SPADES")
    assert(pb.enum("game.Suit", "JOKER") == nil)
    assert(pb.enum("game.Suit", 99) == nil)
    assert(pb.enum("game.Suit", 1.5) == nil)
  )"),
              "");
}

TEST_F(PbEnumDefaults, EnumAsValueOptionDecodesNumbers) {
    // An option stays in force for later calls in the same state, so the chunk switches back and
    // checks that names return.
    EXPECT_EQ(Run(R"(
    pb.option("enum_as_value")
    same(pb.decode("game.Card", pb.encode("game.Card", { suit = "SPADES" })), { suit = 2 })
    pb.option("enum_as_name")
    same(pb.decode("game.Card", pb.encode("game.Card", { suit = 2 })), { suit = "SPADES" })
  )"),
              "");
}

TEST_F(PbEnumDefaults, ClosedEnumRejectsUndeclaredNumbers) {
    // Proto2 enums are closed, and 7 is outside 1 to 3. The required uid is supplied so that its
    // absence can't be the cause of the error.
    std::string error = Run("pb.encode('hall.Profile', { uid = 1, level = 7 })");
    EXPECT_NE(error.find("7 is not a value of enum hall.Level"), std::string::npos) << error;
}

TEST_F(PbEnumDefaults, DefaultsTableHoldsDeclaredDefaults) {
    // big comes back as a string because it doesn't fit a double exactly. Fields without a
    // declared default get the zero of their type, while the repeated field, the submessage and
    // the oneof members are left out.
    EXPECT_EQ(Run(R"(
    same(pb.defaults("hall.Profile"),
         { coins = 100, title = "guest", level = "SILVER", big = "9007199254740993",
           vip = false, rate = 0.5, uid = 0 })
    same(pb.defaults("game.Card"), { suit = "SUIT_NONE", rank = 0 })
  )"),
              "");
}

TEST_F(PbEnumDefaults, DecodeFillsDefaultsOnlyWhenAsked) {
    // By default a decoded table holds just the fields present in the bytes. With
    // use_default_values the missing scalars and enums are filled in, but title keeps "boss"
    // because a value that was sent wins over the default. Empty input is a valid message, so it
    // shows the defaults alone.
    EXPECT_EQ(Run(R"(
    local bytes = pb.encode("hall.Profile", { uid = 7, title = "boss" })
    same(pb.decode("hall.Profile", bytes), { uid = 7, title = "boss" })
    pb.option("use_default_values")
    same(pb.decode("hall.Profile", bytes),
         { uid = 7, title = "boss", coins = 100, level = "SILVER", big = "9007199254740993",
           vip = false, rate = 0.5 })
    same(pb.decode("game.Card", ""), { suit = "SUIT_NONE", rank = 0 })
    pb.option("no_default_values")
    same(pb.decode("game.Card", ""), {})
  )"),
              "");
}

TEST_F(PbEnumDefaults, RequiredFieldsAreChecked) {
    std::string error = Run("pb.encode('hall.Profile', { coins = 1 })");
    EXPECT_NE(error.find("misses required fields: uid"), std::string::npos) << error;
    // Empty bytes parse without trouble, so this error comes from the check for required fields.
    error = Run("pb.decode('hall.Profile', '')");
    EXPECT_NE(error.find("misses required fields: uid"), std::string::npos) << error;
    // The outer uid is set, and the error must give the path to the nested one that is missing.
    error = Run("pb.encode('hall.Profile', { uid = 1, friend = {} })");
    EXPECT_NE(error.find("friend.uid"), std::string::npos) << error;
}

TEST_F(PbEnumDefaults, OneofKeepsOneMember) {
    // b = 0 survives the round trip because oneof members track presence even at their zero value.
    // The decoded table also names the member that was set, under the key pick.
    EXPECT_EQ(Run(R"(
    same(pb.decode("hall.Profile", pb.encode("hall.Profile", { uid = 1, b = 0 })), { uid = 1, b = 0, pick = "b" })
  )"),
              "");
    std::string error = Run("pb.encode('hall.Profile', { uid = 1, a = 1, b = 2 })");
    EXPECT_NE(error.find("oneof 'pick' already has"), std::string::npos) << error;
}

}  // namespace
}  // namespace lumora::luabind::pb::test
