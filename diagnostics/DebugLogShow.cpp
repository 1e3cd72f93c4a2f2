/*
 * Draws an on-screen debug overlay that lists engine log messages and offers buttons for the log
 * switches, Lua debugging and loading a Lua chunk. While debug is on, a listener on the engine's
 * message stream feeds ShowTips, and OnGUI draws the collected text. Access to Lua, files and
 * settings comes through the callbacks of one DebugShowSite, which SetSite should install before
 * the buttons are used. LoadLua prefers a local file and otherwise downloads a chunk, which runs
 * only if its SHA-256 matches the configured digest.
 */
#include "diagnostics/DebugLogShow.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>

#include "diagnostics/DebugLog.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/LogMessageStream.h"
#include "engine/platform/FileReader.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/web/WebRequest.h"

namespace lumora {

using engine::Rect;

namespace {
// One site is shared by all instances. Its callbacks may be empty, so the code tests each one
// before calling it.
DebugShowSite& Site() {
    static DebugShowSite s;
    return s;
}

std::string WithoutCrLf(std::string s) {
    // Searches from the start after each removal, so a pair formed by a removal goes too. A lone
    // \n or \r stays.
    for (size_t p; (p = s.find("\r\n")) != std::string::npos;) s.erase(p, 2);
    return s;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void DebugLogShow::SetSite(DebugShowSite site) {
    Site() = std::move(site);
}

const DebugShowSite& DebugLogShow::site() {
    return Site();
}

const char* DebugLogShow::ColorPrefix(engine::LogType type) {
    switch (type) {
        case engine::LogType::Warning:
            return "<color=#FFFF00>";
        case engine::LogType::Log:
            return "<color=#FF7000>";
        case engine::LogType::Exception:
            return "<color=#0000FF>";
        default:
            return "<color=#FF0000>";
    }
}

void DebugLogShow::Start() {
    // Without rich text the label would print the colour tags from ShowTips as plain text. It is
    // set before the early return, so it also applies when a panel already exists.
    style.richText = true;
    if (changeServer) return;
    auto canvas = engine().FindGameObject("Global_UI/Canvas");
    auto tmpl = engine().resources().Load<engine::GameObject>("LoadPrefabs/ChangeServer");
    if (!engine::IsAlive(canvas) || !tmpl) {
        engine().console().LogError(std::string("DebugLogShow: ") +
                                    (!engine::IsAlive(canvas)
                                         ? "no Global_UI/Canvas object"
                                         : "no LoadPrefabs/ChangeServer resource") +
                                    " for the server-switch panel");
        return;
    }
    changeServer = engine::Instantiate(*tmpl, canvas->transform());
    changeServer->transform()->setLocalPosition({160, 460, 0});
    changeServer->transform()->setLocalScale({1, 1, 1});
    // The panel follows the overlay's state from the start; Toggle keeps the two in step later.
    changeServer->SetActive(debug);
}

void DebugLogShow::OnEnable() {
    engine().gui().Add(this);
    // Listens only if the overlay was open, so enabling the component again resumes an open
    // overlay and leaves a closed one quiet.
    if (debug) Subscribe(true);
}

void DebugLogShow::OnDisable() {
    engine().gui().Remove(this);
    Subscribe(false);
}

void DebugLogShow::OnDestroy() {
    Subscribe(false);
}

// Safe to repeat: m_listener is 0 when nothing is registered, so a second call with the same value
// does nothing. The listener captures this and must therefore be removed before the object goes,
// which OnDisable and OnDestroy both see to.
void DebugLogShow::Subscribe(bool on) {
    auto& stream = engine().logMessages();
    if (on && !m_listener) {
        m_listener = stream.Add([this](const std::string& m, const std::string& s,
                                       engine::LogType t) { ShowTips(m, s, t); });
    } else if (!on && m_listener) {
        stream.Remove(m_listener);
        m_listener = 0;
    }
}

// Keeps tips equal to the joined entries of logs. Below the limit, appending the new entry is
// enough; above it, the oldest entries are dropped and the text is rebuilt. With a limit of 3, the
// fourth message removes the first and tips is joined again from the other three.
void DebugLogShow::ShowTips(const std::string& msg, const std::string&, engine::LogType type) {
    std::string entry = std::string(ColorPrefix(type)) + msg + "</color>\r\n";
    logs.push_back(entry);
    if (logs.size() > kMaxLogs) {
        while (logs.size() > kMaxLogs) logs.pop_front();
        tips.clear();
        for (const auto& l : logs) tips += l;
    } else {
        tips += entry;
    }
}

void DebugLogShow::Toggle() {
    debug = !debug;
    Subscribe(debug);
    // Both are cleared together, since ShowTips appends to tips on the assumption that it matches
    // logs.
    logs.clear();
    tips.clear();
    if (engine::IsAlive(changeServer)) changeServer->SetActive(debug);
}

void DebugLogShow::OnGUI(engine::GUI& gui) {
    // Handled before the debug test, so the button stays available while the overlay is closed,
    // and closing it hides the rest in the same pass. The labels name what a click will do, not
    // the current state.
    if (gui.Button(Rect{0, 0, 70, 25}, debug ? "CloseDebug" : "OpenDebug")) Toggle();
    if (!debug) return;
    if (gui.Button(Rect{80, 20, 70, 25}, DebugLog::isShowLog() ? "CloseLog" : "OpenLog"))
        DebugLog::setIsShowLog(!DebugLog::isShowLog());
    if (gui.Button(Rect{160, 20, 70, 25}, DebugLog::isShowWarning() ? "CloseWarning" : "OpenWarn"))
        DebugLog::setIsShowWarning(!DebugLog::isShowWarning());
    if (gui.Button(Rect{240, 20, 70, 25}, DebugLog::isShowError() ? "CloseError" : "OpenError"))
        DebugLog::setIsShowError(!DebugLog::isShowError());
    if (gui.Button(Rect{80, 0, 70, 25}, "EnableDebug")) EnableDebug();
    if (gui.Button(Rect{160, 0, 70, 25}, "loadlua")) LoadLua();
    gui.Label(Rect{0, 40, 300, 200}, tips, style);
}

// Takes the address from ip.txt if that file is found and readable, and otherwise from the site or
// the built-in default. A file holding nothing but line ends counts as empty and also leads to the
// default.
void DebugLogShow::EnableDebug() {
    const DebugShowSite& s = Site();
    std::string address;
    if (std::string path = s.filePath ? s.filePath(engine(), "ip.txt", "*.txt") : "";
        !path.empty()) {
        std::string text, error;
        if (engine::FileReader::Read(path, text, error) == engine::FileReader::Status::Ok)
            address = WithoutCrLf(text);
        else if (!error.empty())
            engine().console().LogWarning("DebugLogShow: " + path + ": " + error);
    }
    if (address.empty())
        address = s.defaultDebugAddress ? s.defaultDebugAddress() : kDefaultDebugAddress;
    if (!s.enableDebug) {
        engine().console().LogWarning("DebugLogShow: no Lua state to enable debugging in");
        return;
    }
    s.enableDebug(engine(), address);
}

void DebugLogShow::LoadLua() {
    const DebugShowSite& s = Site();
    // A local file, once found, settles the matter: if reading or running it fails, the error is
    // logged and no download is tried.
    if (std::string path = s.filePath ? s.filePath(engine(), "kvolua.vxb", "*.vxb") : "";
        !path.empty()) {
        std::string text, error;
        if (engine::FileReader::Read(path, text, error) != engine::FileReader::Status::Ok) {
            engine().console().LogError("DebugLogShow: " + path + ": " + error);
            return;
        }
        if (!s.runChunk) {
            engine().console().LogWarning("DebugLogShow: no Lua state to run kvolua.vxb in");
            return;
        }
        if (!s.runChunk(engine(), text, "kvolua.vxb", error))
            engine().console().LogError("DebugLogShow: kvolua.vxb: " + error);
        return;
    }
    std::string url = s.remoteLuaAddress ? s.remoteLuaAddress() : "";
    // With no address configured, nothing is started.
    if (!url.empty()) StartCoroutine(WWWLua(url));
}

// The url is taken by value because the coroutine outlives LoadLua's local string; a reference
// would dangle after the first co_await.
engine::Routine DebugLogShow::WWWLua(std::string url) {
    DebugLog::LogDebug(url);
    auto req = engine().web().Get(url);
    co_await req;
    if (!req->error().empty()) co_return;
    std::string chunk(req->text());
    DebugLog::LogDebug(chunk);
    RunVerified(chunk, Site().remoteLuaDigest ? Site().remoteLuaDigest() : "");
}

// Returns true only when the chunk has run without error. A missing digest refuses the chunk
// rather than skipping the check.
bool DebugLogShow::RunVerified(const std::string& chunk, const std::string& expectedHex) {
    if (expectedHex.empty()) {
        engine().console().LogError(
            "DebugLogShow: wwwlua.vxb not run: no SHA-256 digest is configured for it");
        return false;
    }
    std::string actual = Sha256Hex(chunk);
    // Sha256Hex writes lower-case digits, so the configured value is lowered to match. If hashing
    // fails, the empty result cannot equal the digest, which is known to be non-empty here, and
    // the chunk is refused.
    if (actual != Lower(expectedHex)) {
        engine().console().LogError("DebugLogShow: wwwlua.vxb not run: its SHA-256 " + actual +
                                    " is not the configured one");
        return false;
    }
    const DebugShowSite& s = Site();
    if (!s.runChunk) {
        engine().console().LogWarning("DebugLogShow: no Lua state to run wwwlua.vxb in");
        return false;
    }
    std::string error;
    if (!s.runChunk(engine(), chunk, "wwwlua.vxb", error)) {
        engine().console().LogError("DebugLogShow: wwwlua.vxb: " + error);
        return false;
    }
    return true;
}

std::string DebugLogShow::Sha256Hex(const std::string& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!EVP_Digest(data.data(), data.size(), md, &n, EVP_sha256(), nullptr)) return {};
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    // Two digits per byte, high half first: 0xAF gives 10 and 15, so "af". The 32 bytes of SHA-256
    // become 64 characters.
    for (unsigned int i = 0; i < n; ++i) {
        out += kHex[md[i] >> 4];
        out += kHex[md[i] & 15];
    }
    return out;
}

}  // namespace lumora
