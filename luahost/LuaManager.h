#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ILuaCaller.h"
#include "core/Manager.h"
#include "engine/reflect/Value.h"
#include "engine/routine/Routine.h"

namespace lumora::luabind {
class LuaState;
class LuaLooper;
}  // namespace lumora::luabind

namespace lumora {

class LuaLoader;

// Owns the application's one Lua machine. Attached first at start-up: the machine and the
// binding exist from then on, but no game script runs until InitStart (called by the game
// manager once the content is up to date).
class LuaManager : public Manager, public ILuaCaller {
public:
    LuaManager();
    ~LuaManager() override;
    const char* TypeName() const override { return "LuaManager"; }
    std::shared_ptr<engine::Component> Clone() const override { return nullptr; }

    // Creation: loader and state, native modules, class export, coroutine helpers.
    void Awake() override;
    void OnDestroy() override;

    // Search path, script bundles, start, frame pump, entry scripts "Logic/Game" and
    // "Logic/Network". After a successful start a second call registers search paths and bundles
    // that are new and does nothing else; after an entry script failed, it runs the entry scripts
    // again (never a second pump, path or bundle).
    void InitStart();
    // Raise LuaException with the Lua error text.
    engine::ValueList DoFile(const std::string& name);
    engine::ValueList DoString(const std::string& chunk,
                               const std::string& chunkName = "LuaManager.DoString");
    // Dotted names reach into tables; nothing (not logged) when the function does not exist.
    std::optional<engine::ValueList> CallFunction(const std::string& name,
                                                  const engine::ValueList& args) override;
    void LuaGC() override;
    // Destroys the frame pump, disposes the state, drops state and loader. Idempotent.
    void Close();
    // Close as scripts call it: the state cannot be destroyed under the script that is running
    // in it, so it closes at the end of the frame.
    void CloseFromScript();
    luabind::LuaState* getLuaState() const { return lua.get(); }

    bool started() const { return m_started; }
    // What a development run reports: the last entry-script failure (empty once both ran) and
    // whether Game.OnInitOK was found and called.
    const std::string& entryError() const { return m_entryError; }
    bool initOkReached() const { return m_initOkReached; }
    // Called by the hand-over: calls Game.OnInitOK, logging once per machine when the scripts
    // do not define it.
    void CallInitOK();

    std::unique_ptr<luabind::LuaState> lua;
    std::unique_ptr<LuaLoader> loader;
    std::shared_ptr<luabind::LuaLooper> loop;

private:
    engine::Routine CloseAtEndOfFrame();
    void InitLuaPath();
    void InitLuaBundle();

    bool m_started = false;
    bool m_initOkReached = false;
    bool m_reportedNoInitOk = false;
    std::string m_entryError;
};

}  // namespace lumora
