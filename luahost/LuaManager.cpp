/*
 * Owns the Lua state together with its script loader and frame pump, and drives them from creation
 * to shutdown. Awake builds the state and binds the classes; InitStart then registers script paths
 * and bundles, attaches the pump and runs the entry scripts; CallInitOK finally tells the scripts
 * that the content is ready. InitStart may be repeated after a failed entry script. Running files
 * or strings throws on a script error, while CallFunction logs it and returns no result. Close
 * takes everything down and can be called more than once.
 */
#include "luahost/LuaManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/AppConst.h"
#include "core/ManagerTypes.h"
#include "core/Util.h"
#include "engine/log/Console.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "luabind/LuaLooper.h"
#include "luabind/LuaState.h"
#include "luabind/NativeModules.h"
#include "luahost/LuaConst.h"
#include "luahost/LuaLoader.h"

namespace lumora {

namespace fs = std::filesystem;
using engine::Debug;

LuaManager::LuaManager() = default;
LuaManager::~LuaManager() {
    Close();
}

void LuaManager::Awake() {
    if (lua) return;
    LuaConst::Reset(engine());
    // Lua functions reach C++ as LuaFunction handles (the binding's delegates) as soon as the
    // state exists; there is no separate factory to prime.
    loader = std::make_unique<LuaLoader>(&engine());
    // The state receives a raw pointer to the loader, so the loader is made first and must outlive
    // the state.
    lua = std::make_unique<luabind::LuaState>();
    lua->setEngine(&engine());
    lua->setLoader(loader.get());
    luabind::NativeModules::OpenForHost(*lua, AppConst::DebugMode >= 1);
    lua_settop(lua->L(), 0);
    lua->BindClasses();
    // The coroutine helpers run on this manager's frame pump (attached by InitStart).
    lua->OpenCoroutines();
}

void LuaManager::OnDestroy() {
    Close();
}

void LuaManager::InitLuaPath() {
    // The bundle branch adds no separator before "lua", so the folder's form depends on how
    // DataPath ends.
    std::string folder = AppConst::LuaBundleMode ? Util::DataPath(engine()) + "lua"
                                                 : AppConst::FrameworkRoot(engine()) + "/Lua";
    loader->AddSearchPath(folder);  // "<folder> is not a full path" for a relative one
}

void LuaManager::InitLuaBundle() {
    Debug::LogWarning("InitLuaBundle");
    if (loader->beZip) {
        for (std::string folder : loader->searchPaths()) {
            // Search paths may carry the file pattern; "/data/lua/?.lua" becomes "/data/lua/".
            auto q = folder.find("?.lua");
            if (q != std::string::npos) folder.erase(q);
            Debug::Log("path1:" + folder);
            // The error_code overload makes an unreadable folder count as no directory instead of
            // throwing.
            std::error_code ec;
            if (folder == "./" || !fs::is_directory(folder, ec)) continue;
            std::vector<fs::path> files;
            for (const auto& e : fs::directory_iterator(folder, ec))
                if (e.is_regular_file(ec) && e.path().extension() == ".vxb")
                    files.push_back(e.path());
            // Directory order is unspecified. Sorting fixes which file wins when two names differ
            // only in case, since they share one lower-case key.
            std::sort(files.begin(), files.end());
            for (const auto& f : files) {
                // UI_Main.vxb is registered as "ui_main".
                std::string key = f.stem().string();
                std::transform(key.begin(), key.end(), key.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                // A repeated InitStart comes through here again, so bundles already registered are
                // not loaded a second time.
                if (loader->HasBundle(key)) continue;
                if (auto bundle = Util::LoadFromFile(f.string()))
                    loader->AddBundle(key, std::move(bundle));
            }
        }
    }
    Debug::LogWarning("InitLuaBundle End");
}

void LuaManager::InitStart() {
    if (!lua || lua->closed())
        throw luabind::LuaException("LuaManager.InitStart: the Lua state is closed", "");
    InitLuaPath();
    InitLuaBundle();
    // Paths and bundles come before this check so that a later call can still register new ones
    // without running the entry scripts again.
    if (m_started) {
        Debug::LogWarning(
            "LuaManager.InitStart: already started; new script paths and bundles registered only");
        return;
    }
    lua->Start();
    // The loop check keeps a retry after a script error from adding a second pump.
    if (gameObject() && !loop) {
        loop = gameObject()->AddComponent<luabind::LuaLooper>();
        if (loop) loop->SetLuaState(lua.get());
    }
    // Started only once both entry scripts ran: after an error, the next InitStart (the
    // watchdog's retry) runs them again; the pump, paths and bundles are not added twice.
    try {
        // The order counts: an error in Logic/Game means Logic/Network is not run in this attempt.
        DoFile("Logic/Game");
        DoFile("Logic/Network");
    } catch (const luabind::LuaException& e) {
        // The message is kept for later while the exception goes on to the caller; m_started stays
        // false, which allows the retry.
        m_entryError = e.what();
        throw;
    }
    m_entryError.clear();
    m_started = true;
}

void LuaManager::CallInitOK() {
    if (!lua || lua->closed()) return;
    // Checked up front so that a missing function gives one clear message, reported a single time
    // however often this is called.
    if (!lua->GetFunction("Game.OnInitOK")) {
        if (!m_reportedNoInitOk)
            Debug::LogError(
                "Game.OnInitOK is not defined: the entry script Logic/Game must define the "
                "function Game.OnInitOK, which the shell calls once the content is up to date");
        m_reportedNoInitOk = true;
        return;
    }
    // Set before the call, so it records that the hook was reached, not that it succeeded.
    m_initOkReached = true;
    CallFunction("Game.OnInitOK", {});
}

engine::ValueList LuaManager::DoFile(const std::string& name) {
    if (!lua || lua->closed())
        throw luabind::LuaException("LuaManager.DoFile: the Lua state is closed", "");
    return lua->DoFile(name);
}

engine::ValueList LuaManager::DoString(const std::string& chunk, const std::string& chunkName) {
    if (!lua || lua->closed())
        throw luabind::LuaException("LuaManager.DoString: the Lua state is closed", "");
    return lua->DoString(chunk, chunkName);
}

std::optional<engine::ValueList> LuaManager::CallFunction(const std::string& name,
                                                          const engine::ValueList& args) {
    if (!lua || lua->closed()) return std::nullopt;
    try {
        return lua->CallFunction(name, args);
    } catch (const luabind::LuaException& e) {
        // Notifications must not take the frame down: the script's error is logged with its
        // traceback and the caller sees no result.
        Debug::LogError(name + ": " + e.what());
        return std::nullopt;
    }
}

// A script asking for the close may still be running on this state, so the state is freed only
// once the frame ends.
engine::Routine LuaManager::CloseAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    Close();
}

void LuaManager::CloseFromScript() {
    if (!lua) return;
    // The delayed close runs as a coroutine of this manager and so needs it to be live.
    if (isLive()) {
        StartCoroutine(CloseAtEndOfFrame());
        return;
    }
    Debug::LogError("LuaManager.Close: the manager is not running, the state stays open");
}

void LuaManager::LuaGC() {
    if (lua) lua->FullGC();
}

void LuaManager::Close() {
    if (loop) {
        // The pump lets go of the state before the state is destroyed, so it cannot tick a
        // dangling pointer if its own destruction comes later.
        loop->SetLuaState(nullptr);
        if (engine::IsAlive(loop)) engine::Destroy(loop.get());
        loop.reset();
    }
    if (lua) {
        lua->Close();
        lua.reset();
    }
    // Released after the state, which holds a raw pointer to it.
    loader.reset();
    m_started = false;
}

void RegisterLuaManagerType() {
    ManagerTypeRegistrar<LuaManager> reg{"LuaManager"};
}

}  // namespace lumora
