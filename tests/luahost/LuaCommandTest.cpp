/*
 * Runs the real lumora executable through the system shell and judges it by exit code and printed
 * output. Each test writes its scripts into a temporary folder, starts the lua command on them and
 * looks for expected text, so the process boundary, the arguments and the files it leaves are
 * covered too. The reference tests read back the Markdown page and the Lua stubs the command
 * writes. The executable must be built before these tests run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine_services/TempDir.h"
#include "luabind/LuaState.h"

namespace {

struct Result {
    // Stays -1 when the process could not be started, which no expected exit code equals.
    int code = -1;
    std::string out;
};

// CTest gives the path of the lumora executable; run by hand, it is looked for beside the tests.
std::string Binary() {
    // LUMORA_BIN wins whenever it is set; the path under the source folder is only the fallback.
    if (const char* bin = std::getenv("LUMORA_BIN")) return bin;
    return std::string(LUMORA_SOURCE_DIR) + "/build/bin/lumora";
}

Result RunLumora(const std::string& args) {
    Result r;
    // Error output is merged in, so messages from both streams end up in Result::out. The
    // arguments are shell text, which lets the prompt test redirect its input, and also means the
    // paths in them must not contain spaces or shell characters.
    std::string cmd = Binary() + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the command to end and gives a wait status, not an exit code, so the code
    // has to be unpacked. It must follow the read loop, which drains the pipe until the command
    // closes it.
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

// The headless shell runs a script that uses every module and export family, the frame loop
// drives its coroutine, and the script ends the run with its own exit code.
TEST(LuaCommand, RunsAScriptWithEveryModuleUntilItQuits) {
    TempDir dir;
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the shell opens it.
    std::ofstream(dir / "main.lua") << R"(
        local lpeg, cjson, safe = require "lpeg", require "cjson", require "cjson.safe"
        local parts = {
          lpeg.match(lpeg.C(lpeg.R("az")^1), "abc1"),
          cjson.decode(cjson.encode({ v = 5 })).v,
          tostring(safe.decode("{bad") == nil),
          (require("mime.core").b64("hi")),
          tostring(require("socket.core").gettime() > 0),
          bit.band(12, 10),
          jit.version:sub(1, 6),
          tostring(type(require("pb").encode) == "function"),
          require("helper").name,
        }
        print("modules: " .. table.concat(parts, " "))
        PlayerPrefs.SetInt("runs", PlayerPrefs.GetInt("runs", 0) + 1)
        StartCoroutine(function()
          WaitForSeconds(0.05)
          print("frames: " .. Time.frameCount)
          Application.Quit(3)
        end)
    )";
    std::ofstream(dir / "helper.lua") << "return { name = 'helper' }";
    // The slash binds tighter than the plus, so each path is joined before the argument text is
    // put together.
    Result r = RunLumora("lua " + dir / "main.lua" + " --data " + dir / "data");
    // Code 3 can come only from Application.Quit in the coroutine, so it also proves that the wait
    // ended.
    EXPECT_EQ(r.code, 3) << r.out;
    // One word per module: the pattern takes the letters of "abc1", the safe decoder answers nil
    // for bad JSON, and 12 and 10 share only the bit worth 8. The helper is found by require
    // because it lies beside main.lua.
    EXPECT_NE(r.out.find("modules: abc 5 true aGk= true 8 LuaJIT true helper"), std::string::npos)
        << r.out;
    // The number of frames depends on the speed of the machine, so only the label is checked.
    EXPECT_NE(r.out.find("frames: "), std::string::npos) << r.out;
}

TEST(LuaCommand, FramesLimitTheRunAndErrorsFailIt) {
    TempDir dir;
    std::ofstream(dir / "loop.lua") << "n = 0 function Update() n = n + 1 end";
    // The script never quits by itself; the frame limit ends the run, and that counts as success.
    Result ok = RunLumora("lua " + dir / "loop.lua" + " --frames 3 --data " + dir / "data");
    EXPECT_EQ(ok.code, 0) << ok.out;
    // The failing index is on the second line, so the error has to name bad.lua:2.
    std::ofstream(dir / "bad.lua") << "local x = nil\nreturn x.y";
    Result bad = RunLumora("lua " + dir / "bad.lua" + " --data " + dir / "data");
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("bad.lua:2:"), std::string::npos) << bad.out;
    // A missing script is refused with a message of its own and the same code 1 as a script error.
    Result missing = RunLumora("lua " + dir / "none.lua");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("no such script"), std::string::npos) << missing.out;
}

TEST(LuaCommand, PromptEvaluatesLines) {
    TempDir dir;
    // A line starting with = prints the value of its expression, others run as statements. The
    // error on the third line is printed but does not fail the run, which ends with code 0, unlike
    // an error in a script file.
    std::ofstream(dir / "in.txt")
        << "=1 + 2\nprint('x' .. 'y')\nerror('oops')\n=Vector3(1, 2, 3).y\n";
    Result r = RunLumora("lua --data " + dir / "data" + " < " + dir / "in.txt");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("3"), std::string::npos);
    EXPECT_NE(r.out.find("xy"), std::string::npos);
    EXPECT_NE(r.out.find("oops"), std::string::npos);
}

TEST(LuaCommand, WritesTheApiReference) {
    TempDir dir;
    Result r = RunLumora("lua --api-docs " + dir / "api");
    EXPECT_EQ(r.code, 0) << r.out;
    std::ifstream md(dir / "api/api.md"), stubs(dir / "api/lumora.lua");
    // The extra parentheses keep this from being parsed as a function declaration. A file that was
    // not written reads as an empty string, so the searches below fail.
    std::string a((std::istreambuf_iterator<char>(md)), {}),
        b((std::istreambuf_iterator<char>(stubs)), {});
    EXPECT_NE(a.find("## GameObject : Object"), std::string::npos);
    EXPECT_NE(a.find("LuaHelper.GetLuaManager()"), std::string::npos);
    EXPECT_NE(b.find("---@class LuaManager : Manager"), std::string::npos);
}

// The shell's own registrations name their parameters and describe their members; a parameter
// name that does not fit its member fails the run (the check CI makes).
TEST(LuaCommand, ApiReferenceNamesParametersAndDescribesMembers) {
    TempDir dir;
    Result r = RunLumora("lua --api-docs " + dir / "api");
    // Nothing below is meaningful without the generated files, so a failed run stops the test and
    // shows its output.
    ASSERT_EQ(r.code, 0) << r.out;
    std::ifstream md(dir / "api/api.md"), stubs(dir / "api/lumora.lua");
    std::string a((std::istreambuf_iterator<char>(md)), {}),
        b((std::istreambuf_iterator<char>(stubs)), {});
    // Each entry pins the parameter names, their order and their Lua types, so renaming a
    // parameter in a registration means changing it here as well.
    for (const char* entry : {
             "- `GameObject:SetActive(value: boolean)`",
             "- `Transform:SetParent(parent: Transform, worldPositionStays: boolean)`",
             "- `PanelManager:CreatePanel(name: string, languageType: string, func: function, "
             "layer: integer)`",
             "- `ResourceManager:LoadAssetBundle(name: string)`",
             "- `DownProject:Begin(downFileUrl: string, packageName: string, bReTry: boolean)`",
             "- `UpdatePanel:tipMessageBoxActivite(show: boolean, text: string)`",
             "- `Util.CallMethod(module: string, func: string, args: table)`",
             "- `ByteBuffer:WriteString(v: string)`",
         })
        EXPECT_NE(a.find(entry), std::string::npos) << entry;
    // Parameters without a given name would appear as a1 and so on, which must not happen for
    // these members.
    for (const char* unnamed : {"GameObject:SetActive(a1", "PanelManager:CreatePanel(a1",
                                "DownProject:Begin(a1", "ByteBuffer:WriteString(a1"})
        EXPECT_EQ(a.find(unnamed), std::string::npos) << unnamed;
    EXPECT_NE(a.find("## PanelManager : Manager\n\nPlaces panels on the four UI layers"),
              std::string::npos);
    EXPECT_NE(a.find("- `.m_OnClick`: table, property, write-only — Template listeners"),
              std::string::npos);
    // The description and the parameter annotation must sit directly above the stub, with no blank
    // line between, so the whole block is compared as one string.
    EXPECT_NE(b.find("--- Shows or hides the object and its children\n---@param value boolean\n"
                     "function GameObject:SetActive(value) end\n"),
              std::string::npos);
    // Every name given is one Lua takes: the stubs load.
    lumora::luabind::LuaState plain;
    // A parameter named with a reserved word such as end would make the stubs a syntax error. A
    // bare state is enough, because the stubs must load without the shell's own registrations.
    EXPECT_NO_THROW(plain.DoString(b, "lumora.lua"));
}
