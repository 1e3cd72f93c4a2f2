#include "luahost/LuaLoader.h"

#include "content/ScriptBundleKey.h"
#include "core/AppConst.h"
#include "core/Facade.h"
#include "core/ManagerName.h"

namespace lumora {

LuaLoader::LuaLoader(engine::Engine* engine) : m_engine(engine) {
    beZip = AppConst::LuaBundleMode;
    // Scripts are found in the bundles by the rule the packer wrote them with.
    SetBundleRule([](const std::string& moduleName) {
        return BundlePlace{ScriptBundleKey::Of(moduleName), ScriptBundleKey::AssetName(moduleName)};
    });
}

std::shared_ptr<engine::Object> LuaLoader::resMgr() {
    if (auto m = m_resMgr.lock()) return m;
    auto m = Facade::FindManager(m_engine, ManagerName::Resource);
    m_resMgr = m;
    return m;
}

}  // namespace lumora
