// The debug console lives below the Lua host; this fills in what it needs from above (file
// lookup, the Lua state, the configured addresses) and names it as the "DebugShow" manager.
#include "core/AppConst.h"
#include "core/ManagerTypes.h"
#include "core/Util.h"
#include "diagnostics/DebugLogShow.h"
#include "engine/reflect/Value.h"
#include "luabind/LuaState.h"
#include "luahost/LuaHelper.h"
#include "luahost/LuaManager.h"

namespace lumora {

void RegisterDebugShowType() {
    DebugShowSite site;
    site.filePath = [](engine::Engine& e, const std::string& name, const std::string& pattern) {
        return Util::FilePath(e, name, pattern);
    };
    site.enableDebug = [](engine::Engine& e, const std::string& address) {
        Util::CallMethod(&e, "GameDataConst", "EnableDebug", {engine::Value(address)});
    };
    site.runChunk = [](engine::Engine& e, const std::string& chunk, const std::string& name,
                       std::string& error) {
        auto lua = LuaHelper::GetLuaManager(e);
        if (!lua) {
            error = "no LuaManager";
            return false;
        }
        try {
            lua->DoString(chunk, name);
            return true;
        } catch (const luabind::LuaException& failure) {
            error = failure.what();
            return false;
        }
    };
    site.remoteLuaAddress = [] { return AppConst::luaAsset; };
    site.remoteLuaDigest = [] { return AppConst::luaAssetSha256; };
    site.defaultDebugAddress = [] { return AppConst::DebugAddress; };
    DebugLogShow::SetSite(std::move(site));
    ManagerTypes::Register<DebugLogShow>("DebugShow");
}

}  // namespace lumora
