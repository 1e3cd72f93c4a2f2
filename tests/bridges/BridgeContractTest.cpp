// The whole host contract, table-driven: every outgoing operation off Android and against the
// recording host, and every receiver method's forward into Lua.
#include "BridgeFixture.h"
#include "bridges/AndroidScreenPixels.h"
#include "bridges/HostContract.h"
#include "luabind/ApiDocs.h"
#include "luabind/LuaException.h"

using namespace lumora;
using namespace lumora::engine;
using bridgetest::BridgeTest;

namespace {

// The operations reached from Lua with sample arguments of their kinds.
std::string LuaCall(const HostContract::Method& m) {
    std::string args;
    int n = 0;
    // The first Lua argument is itself the host method's name, so this call is fixed by hand. The
    // recording test expects the same "customMethod" wherever the table says "(methodName)".
    if (m.operation == "AndroidSDK") return "AndroidPaySDK.AndroidSDK('customMethod', 'a0')";
    for (char k : m.args) {
        // Made inside: the screenshot's path, the web client id setting.
        if ((m.operation == "JieTuShareAndroid" || m.owner == "GooglePlayManager") && k == 's')
            continue;
        if (!args.empty()) args += ", ";
        // Letter 's' becomes quoted text, 'i' the number 7, and another letter a Lua string of the
        // two bytes 1 and 2. A static method with kinds "si" thus gives Owner.Operation('a0', 7).
        // Skipped letters do not advance n, so the numbering follows the arguments really passed.
        args += k == 's' ? "'a" + std::to_string(n) + "'" : k == 'i' ? "7" : "'\\1\\2'";
        ++n;
    }
    return m.owner + (m.instance ? ".Instance:" : ".") + m.operation + "(" + args + ")";
}

bool Skipped(const HostContract::Method& m) {
    // Reached through a component on the update panel, or only after a UI screenshot.
    return m.owner == "DownProject" || m.operation == "JieTuShareAndroid";
}

// Turns the alternative held by each recorded argument back into the letters of the contract
// table, so a text followed by an int gives "si" and compares directly with m.args.
std::string Kinds(const std::vector<HostArg>& args) {
    std::string k;
    for (const auto& a : args) k += a.index() == 0 ? 's' : a.index() == 1 ? 'i' : 'b';
    return k;
}

}  // namespace

class BridgeContract : public BridgeTest {
protected:
    // The two screen sizes are called straight from C++; the other operations run as a Lua chunk.
    // Both ways leave the return value as text in `result`, so one comparison serves ints and
    // strings alike.
    void Call(const HostContract::Method& m) {
        if (m.operation == "getScreenWidthPixels") {
            result = std::to_string(AndroidScreenPixels::getScreenWidthPixels());
        } else if (m.operation == "getScreenHeightPixels") {
            result = std::to_string(AndroidScreenPixels::getScreenHeightPixels());
        } else {
            auto r = Run("return " + LuaCall(m));
            // A call that returns no value must still overwrite `result`, or the text of the
            // previous operation would be compared.
            result = r.empty() ? "" : r[0].ToString();
        }
    }
    std::string result;
};

TEST_F(BridgeContract, OffAndroidEachOperationLogsOneErrorLineAndReturnsItsFallback) {
    for (const auto& m : HostContract::Methods()) {
        if (Skipped(m)) continue;
        SCOPED_TRACE(LuaCall(m));
        // The error log grows through the whole loop, so each operation is judged by the
        // difference from this count.
        size_t before = ErrorLines();
        if (m.owner == "UniClipboard") {
            // The clipboard has no failure handling of its own: the script sees the error.
            EXPECT_THROW(Call(m), luabind::LuaException);
            EXPECT_EQ(ErrorLines(), before);
            continue;
        }
        Call(m);
        EXPECT_EQ(ErrorLines(), before + 1);
        // Kind 'n' has no return value to compare; for the rest the table holds the fallback as
        // text.
        if (m.result != 'n') {
            EXPECT_EQ(result, m.fallback);
        }
    }
}

TEST_F(BridgeContract, WithTheRecordingHostEachCallArrivesWithItsMethodAndArgumentTypes) {
    auto recorder = UseRecordingHost();
    for (const auto& m : HostContract::Methods()) {
        ScriptedHost::Answer a;
        // The answer has to match the declared result kind, because a host answer of the wrong
        // type would log an error and give the fallback instead.
        a.kind = m.result == 'i'   ? HostResultKind::Int
                 : m.result == 's' ? HostResultKind::Text
                                   : HostResultKind::None;
        a.intValue = 5;
        a.text = "answer";
        recorder->SetAnswer(m.hostMethod == "(methodName)" ? "customMethod" : m.hostMethod, a);
    }
    for (const auto& m : HostContract::Methods()) {
        if (Skipped(m)) continue;
        SCOPED_TRACE(LuaCall(m));
        size_t before = recorder->calls().size();
        Call(m);
        auto calls = recorder->calls();
        // An assertion, not an expectation: calls.back() below needs at least one recorded call.
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back().method,
                  m.hostMethod == "(methodName)" ? "customMethod" : m.hostMethod);
        // m.args lists what the host receives, including texts the operation makes itself. That is
        // why it is compared in full here although LuaCall leaves some of those letters out.
        EXPECT_EQ(Kinds(calls.back().args), m.args);
        if (m.result != 'n') {
            EXPECT_EQ(result, m.result == 'i' ? "5" : "answer");
        }
    }
    EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(BridgeContract, AHostMethodTheHostLacksOnlyLogsAndAWrongResultTypeGivesTheFallback) {
    auto recorder = UseRecordingHost();
    Run("AndroidPaySDK.AndroidSDK('noSuchMethod', 'x')");
    EXPECT_EQ(ErrorLines(), 1u);
    // The getter wants an int but the host answers with text, so it returns its fallback of 1080
    // and adds the second error line.
    recorder->SetAnswer("getScreenHeightPixels", {HostResultKind::Text, 0, "tall", ""});
    EXPECT_EQ(AndroidScreenPixels::getScreenHeightPixels(), 1080);
    EXPECT_EQ(ErrorLines(), 2u);
}

TEST_F(BridgeContract, EachReceiverForwardsItsTextToItsLuaFunctionOnlyOnceTheScriptsDefineIt) {
    // Receivers without a Lua function, or with a name ending in '*', cannot be defined as a
    // single recorder and are left out.
    std::vector<std::string> functions;
    for (const auto& r : HostContract::Receivers())
        if (!r.lua.empty() && r.lua.back() != '*') functions.push_back(r.lua);
    // Finds the object that carries a component, creating it under the component's own name on
    // first use and reusing it afterwards. PayCallback sits on the manager object and is added
    // separately below, since this branch returns before AddComponent. The reference outlives the
    // local pointer, so it relies on the engine holding the object.
    auto placed = [&](const std::string& component) -> GameObject& {
        if (component == "PayCallback") return *manager;
        auto go = engine->FindGameObject(component);
        if (!go) {
            go = GameObject::Create(component, *engine);
            go->AddComponent(component);
        }
        return *go;
    };
    manager->AddComponent("PayCallback");
    // Before the scripts define anything the texts go nowhere, quietly.
    for (const auto& r : HostContract::Receivers())
        if (r.component != "AnySDKInit") placed(r.component).SendMessage(r.method, "early");
    // Defining the functions after the early messages also shows that those texts were dropped and
    // not queued for later.
    Record(functions);
    EXPECT_TRUE(Got().empty());

    for (const auto& r : HostContract::Receivers()) {
        if (r.component == "AnySDKInit") continue;  // by code, below
        SCOPED_TRACE(r.method);
        Run("got = {}");
        placed(r.component).SendMessage(r.method, "text-" + r.method);
        auto got = Got();
        if (r.lua.empty()) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        // A receiver that forwards its text gives "Table.Function(text-Method)"; one that drops it
        // must call with empty parentheses.
        EXPECT_EQ(got[0], r.lua + "(" + (r.withText ? "text-" + r.method : "") + ")");
    }
    EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(BridgeContract, ReceiversDropHugeAndNonUtf8TextsWithOneLine) {
    manager->AddComponent("PayCallback");
    Record({"GamePayHandle.AndroidPayRequestBackFun"});
    // The four bad texts are 2 MiB of 'x' (2 << 20 bytes), a byte that cannot occur in UTF-8, an
    // overlong encoding of '/', and an encoded surrogate, U+D800.
    for (std::string bad : {std::string(2 << 20, 'x'), std::string("\xff\xfe pay"),
                            std::string("\xc0\xaf"), std::string("\xed\xa0\x80")}) {
        size_t before = ErrorLines();
        manager->SendMessage("AndroidPayRequestBack", bad);
        EXPECT_EQ(ErrorLines(), before + 1);
    }
    EXPECT_TRUE(Got().empty());
    // Well-formed multibyte text still passes after the four rejections, so a dropped message does
    // not shut the receiver.
    manager->SendMessage("AndroidPayRequestBack", "支付 ok");
    EXPECT_EQ(Got(), std::vector<std::string>{"GamePayHandle.AndroidPayRequestBackFun(支付 ok)"});
}

TEST_F(BridgeContract, ConsoleLinesOfPayCallbackAndTheDocumentCoverTheWholeContract) {
    manager->AddComponent("PayCallback");
    Record({"GamePayHandle.WXPayTips"});
    manager->SendMessage("AlipayResult", "r1");
    manager->SendMessage("WXPayTips", "t1");
    manager->SendMessage("AndroidErr", "boom");
    EXPECT_EQ(console, (std::vector<std::string>{" 支付寶返回 !!!! ！！！r1", "WXPayTips  : t1",
                                                 "AndoridErr  : boom"}));
    EXPECT_EQ(Got(), std::vector<std::string>{"GamePayHandle.WXPayTips(t1)"});

    std::ifstream in(std::string(LUMORA_SOURCE_DIR) + "/docs/host.md");
    std::string doc((std::istreambuf_iterator<char>(in)), {});
    // The generated Markdown must appear in the document as one unbroken piece. Text around it is
    // free to change, but a change in the contract table fails here until the document is written
    // again.
    EXPECT_NE(doc.find(HostContract::Markdown()), std::string::npos)
        << "docs/host.md is stale: run lumora host-docs --write docs/host.md";
}

TEST_F(BridgeContract, ReceiverMethodsOfTheHostAreNotScriptMethods) {
    // Scripts see the static surface and nothing of the host's receivers.
    auto r = Run("return type(PayCallback.JieTuPath), type(rawget(PayCallback, 'AndroidResult'))");
    // rawget bypasses metatables, so the nil shows that the receiver is absent from the table
    // itself.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].ToString(), "function");
    EXPECT_EQ(r[1].ToString(), "nil");
    const std::string api = luabind::ApiReferenceMarkdown();
    EXPECT_NE(api.find("PayCallback.JieTuPath("), std::string::npos);
    EXPECT_EQ(api.find("PayCallback:AndroidResult"), std::string::npos);
    EXPECT_EQ(api.find("BravaAbroadSDKCallback:LoginSuccess"), std::string::npos);
    EXPECT_NE(api.find("ShareManager:ShareFaceBookError"), std::string::npos);
}
