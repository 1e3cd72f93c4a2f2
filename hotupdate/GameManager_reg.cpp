#include "core/ManagerTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "hotupdate/GameManager.h"

namespace lumora {

void RegisterGameManagerClasses() {
    engine::ClassRegistrar<GameManager> reg{
        "GameManager", [](auto& c) {
            c.Base("Manager");
            c.Method("ClickTipBtnReloadSource", &GameManager::ClickTipBtnReloadSource);
            c.Method("GetCurGameVersion", [](GameManager&, const std::string& v) {
                return GameManager::GetCurGameVersion(v);
            });
            c.Method("CheckExtractResource", &GameManager::CheckExtractResource);
            c.Method("OnDownloadDate", &GameManager::StartDownload);
            c.Method("OnResourceInited", &GameManager::OnResourceInited);
            c.Method("GetGameConfigJsonString", &GameManager::GetGameConfigJsonString);
            c.Method("ClickTipBtnDownloadDate", &GameManager::ClickTipBtnDownloadDate);
            c.Field("threadCheckPaceTime", &GameManager::threadCheckPaceTime);
            c.Field("threadDownFailMaxTime", &GameManager::threadDownFailMaxTime);
            c.Field("WebUrlList", &GameManager::WebUrlList);
        }};

    ManagerTypeRegistrar<GameManager> type{"GameManager"};
}

}  // namespace lumora
