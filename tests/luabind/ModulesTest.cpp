/*
 * Runs one short script for each bundled native module and compares its result as text, all in the
 * same Lua state.
 */
#include "LuaFixture.h"

TEST_F(LuaTest, EachNativeModuleFromAScript) {
    struct Case {
        const char* name;
        const char* chunk;
        const char* expected;
    };
    // Some expected texts join two results: "153" is band(0xff, 0x0f) = 15 followed by bor(1, 2) =
    // 3, and "x3" is the decoded string followed by the array length. cjson.safe returns nil and a
    // message for bad input where cjson would raise.
    const Case cases[] = {
        {"lpeg",
         "local lpeg = require 'lpeg' local p = lpeg.C(lpeg.R('az')^1) return p:match('hello42')",
         "hello"},
        {"socket.core",
         "local s = require 'socket.core' return type(s.gettime()) == 'number' and s.gettime() > "
         "1e9 and 'ok'",
         "ok"},
        {"mime.core", "local m = require 'mime.core' return (m.b64('Lumora'))", "THVtb3Jh"},
        {"cjson",
         "local c = require 'cjson' local t = c.decode(c.encode({a = {1, 2, 3}, b = 'x'})) return "
         "t.b .. #t.a",
         "x3"},
        {"cjson.safe",
         "local c = require 'cjson.safe' local v, err = c.decode('{bad') return v == nil and "
         "'nil:' .. type(err)",
         "nil:string"},
        {"bit", "return tostring(bit.band(0xff, 0x0f)) .. tostring(require('bit').bor(1, 2))",
         "153"},
        {"jit", "return jit.version:match('^LuaJIT') and 'ok'", "ok"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.chunk).AsText(), c.expected) << c.name;
}
