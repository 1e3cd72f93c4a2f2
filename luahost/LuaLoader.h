#pragma once

#include <memory>

#include "luabind/ScriptLoader.h"

namespace lumora::engine {
class Object;
}

namespace lumora {

// The framework's script loader. Creating it makes it the binding's loader (the one require and
// DoFile read through) and takes its bundle mode from AppConst::LuaBundleMode. Reading a script
// is the binding's rule, unchanged.
class LuaLoader : public luabind::ScriptLoader {
public:
    LuaLoader();

    // The resource manager from the registry ("ResourceManager"), cached after the first lookup
    // that finds it; null while none is registered.
    std::shared_ptr<engine::Object> resMgr();

private:
    std::weak_ptr<engine::Object> m_resMgr;
};

}  // namespace lumora
