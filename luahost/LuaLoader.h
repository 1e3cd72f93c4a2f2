#pragma once

#include <memory>

#include "luabind/ScriptLoader.h"

namespace lumora::engine {
class Engine;
class Object;
}  // namespace lumora::engine

namespace lumora {

// The framework's script loader: the Lua manager gives it to its state (the one require and
// DoFile read through); it takes its bundle mode from AppConst::LuaBundleMode. Reading a script
// is the binding's rule, unchanged.
class LuaLoader : public luabind::ScriptLoader {
public:
    // The engine whose shell's resource manager the loader asks (none: it asks nobody).
    explicit LuaLoader(engine::Engine* engine = nullptr);

    // The resource manager from the registry ("ResourceManager"), cached after the first lookup
    // that finds it; null while none is registered.
    std::shared_ptr<engine::Object> resMgr();

private:
    engine::Engine* m_engine = nullptr;
    std::weak_ptr<engine::Object> m_resMgr;
};

}  // namespace lumora
