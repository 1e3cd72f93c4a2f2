/*
 * Checks how .proto text is compiled from Lua, both the schemas it produces and the errors it
 * reports. A fault in the .proto text makes protoc.compile return nil and a message, while an
 * argument of the wrong kind raises a Lua error, which Run hands back as text. Successful results
 * are proved by use: types are looked up or messages are encoded and decoded again. Sources given
 * as a table import each other by their keys.
 */
#include "PbFixture.h"
#include "luabind/modules/pb/ProtoCompiler.h"

namespace lumora::luabind::pb::test {
namespace {

struct CompileErrorCase {
    const char* text;
    // Compared from the first character of the error, so it has to hold the complete start of the
    // message.
    const char* where;  // "file:line:column" prefix expected
    const char* what;
};

// Joins the Lua fixture with the parameter interface, so each case runs as a test of its own.
class ProtocErrors : public PbFixture, public ::testing::WithParamInterface<CompileErrorCase> {};

TEST_P(ProtocErrors, CarryFileLineAndColumn) {
    const CompileErrorCase& c = GetParam();
    SetGlobalString("TEXT", c.text);
    // ERR is set only if the script gets past its assert, so the test stops here when it does not.
    ASSERT_EQ(Run(R"(
    local bytes, err = protoc.compile(TEXT, "bad.proto")
    assert(bytes == nil)
    ERR = err
  )"),
              "");
    std::string error = GlobalString("ERR");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProtocErrors,
    ::testing::Values(CompileErrorCase{"syntax = \"proto3\";\nmessage A {\n  int32 x = 1\n}\n",
                                       "bad.proto:4:1:", "Expected \";\""},
                      CompileErrorCase{"syntax = \"proto3\";\n\nmessage A {\n  Missing m = 1;\n}\n",
                                       "bad.proto:4:3:", "\"Missing\" is not defined"},
                      CompileErrorCase{
                          "syntax = \"proto3\";\nmessage A {\n  int32 x = 1;\n  int32 y = 1;\n}\n",
                          "bad.proto:4:13:", "has already been used"},
                      CompileErrorCase{"syntax = \"proto3\";\nimport \"nowhere.proto\";\n",
                                       "nowhere.proto: File not found", "nowhere.proto"}));

// The text "message A {" is 11 characters long, so the parser runs out of input at column 12. The
// generated name contains hex digits that depend on the text, which lets the two schemas for
// package u load as separate files.
TEST_F(PbFixture, CompileNamesAnUnnamedTextAfterItsContents) {
    EXPECT_EQ(Run(R"(
    local _, err = protoc.compile("message A {")
    assert(err:match("^input_%x+%.proto:1:12:"), err)
    -- two unnamed texts load side by side
    assert(protoc.load('syntax = "proto3"; package u; message One { int32 x = 1; }'))
    assert(protoc.load('syntax = "proto3"; package u; message Two { int32 y = 1; }'))
    assert(pb.type("u.One") and pb.type("u.Two"))
  )"),
              "");
    // A fixed name would fail the second check, and a counter or random name the first.
    EXPECT_EQ(ProtoCompiler::DefaultName("abc"), ProtoCompiler::DefaultName("abc"));
    EXPECT_NE(ProtoCompiler::DefaultName("abc"), ProtoCompiler::DefaultName("abd"));
}

// An import path must equal a key of the table, folder included. The timestamp file is not in the
// table and still resolves, so the standard protobuf files need not be supplied by the script.
TEST_F(PbFixture, ImportsResolveInsideTheSourceTable) {
    EXPECT_EQ(Run(R"(
    local ok, err = protoc.load({
      ["common/money.proto"] = [[
        syntax = "proto3";
        package common;
        message Money { int64 amount = 1; string currency = 2; }
      ]],
      ["shop/order.proto"] = [[
        syntax = "proto3";
        package shop;
        import "common/money.proto";
        import "google/protobuf/timestamp.proto";
        message Order {
          repeated common.Money items = 1;
          google.protobuf.Timestamp at = 2;
        }
      ]],
    })
    assert(ok, err)
    local order = { items = { { amount = "9007199254740993", currency = "EUR" } }, at = { seconds = 1700000000, nanos = 5 } }
    same(pb.decode("shop.Order", pb.encode("shop.Order", order)), order)
    assert(select(3, pb.type("google.protobuf.Timestamp")) == "message")
  )"),
              "");
}

// The file names are chosen so that alphabetical order would put a.proto before z.proto, which it
// imports. Clearing first removes the fixture's schema, so the set must load with nothing but its
// own contents.
TEST_F(PbFixture, CompiledSetCarriesImportsFirstAndLoadsElsewhere) {
    EXPECT_EQ(Run(R"(
    local set = assert(protoc.compile({
      ["z.proto"] = 'syntax = "proto3"; message Z { int32 v = 1; }',
      ["a.proto"] = 'syntax = "proto3"; import "z.proto"; message A { Z z = 1; }',
    }))
    pb.clear()
    assert(pb.type("game.Card") == nil)
    assert(pb.load(set))
    same(pb.decode("A", pb.encode("A", { z = { v = 3 } })), { z = { v = 3 } })
    -- loading the same set again is a no-op
    assert(pb.load(set))
  )"),
              "");
}

TEST_F(PbFixture, MissingImportInTheTableIsReportedWithTheImporter) {
    EXPECT_EQ(Run(R"(
    local bytes, err = protoc.compile({ ["a.proto"] = 'syntax = "proto3";\nimport "b.proto";\nmessage A { B b = 1; }' })
    assert(bytes == nil)
    assert(err:find("b.proto: File not found", 1, true), err)
    assert(err:find("a.proto:2:1:", 1, true), err)
  )"),
              "");
}

// Lua readily converts numbers to strings, so 42 would pass as source text if it were not refused.
// In a table, the keys must be file names, which rules out a plain list.
TEST_F(PbFixture, CompileRejectsWrongArguments) {
    std::string error = Run("protoc.compile(42)");
    EXPECT_NE(error.find("protoc.compile: .proto text or a table"), std::string::npos) << error;
    error = Run("protoc.compile({ [1] = 'x' })");
    EXPECT_NE(error.find("must map file names"), std::string::npos) << error;
}

}  // namespace
}  // namespace lumora::luabind::pb::test
