#include "luahost/LuaLoader.h"

#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/ManagerName.h"

namespace lumora {

LuaLoader::LuaLoader() {
    beZip = AppConst::LuaBundleMode;
}

std::shared_ptr<engine::Object> LuaLoader::resMgr() {
    if (auto m = m_resMgr.lock()) return m;
    auto m = Facade::FindManager(ManagerName::Resource);
    m_resMgr = m;
    return m;
}

}  // namespace lumora
