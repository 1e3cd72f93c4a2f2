#pragma once

#include <memory>
#include <string>

#include "engine/reflect/ScriptFunction.h"
#include "engine/reflect/Value.h"

namespace lumora::engine {
class ClassInfo;
class Engine;
class Object;
}  // namespace lumora::engine

namespace lumora {

class LuaManager;

// Static accessors scripts use to reach the managers of their engine's shell (null when one is
// not registered).
class LuaHelper {
public:
    static std::shared_ptr<engine::Object> GetGameManager(engine::Engine& e);
    static std::shared_ptr<engine::Object> GetPanelManager(engine::Engine& e);
    static std::shared_ptr<engine::Object> GetResManager(engine::Engine& e);
    static std::shared_ptr<engine::Object> GetNetManager(engine::Engine& e);
    static std::shared_ptr<engine::Object> GetSoundManager(engine::Engine& e);
    static std::shared_ptr<engine::Object> GetTPManager(engine::Engine& e);
    static std::shared_ptr<engine::Object> GetSceneManager(engine::Engine& e);
    static std::shared_ptr<LuaManager> GetLuaManager(engine::Engine& e);
    // The component registered as "Fps" (the framework registers none).
    static std::shared_ptr<engine::Object> GetFPS(engine::Engine& e);
    // The registered class of that name, or null (scripts get its class table, or nil).
    static const engine::ClassInfo* GetType(const std::string& className);
    // Calls func with the bytes when it is valid; logs "OnCallLuaFunc length:>>" + the length.
    static void OnCallLuaFunc(const engine::Bytes& bytes,
                              const std::shared_ptr<engine::ScriptFunction>& func);
    // Logs "OnJsonCallback data:>>" + text + " lenght:>>" + its length; calls func with the text
    // when it is valid.
    static void OnJsonCallFunc(const std::string& data,
                               const std::shared_ptr<engine::ScriptFunction>& func);
};

}  // namespace lumora
