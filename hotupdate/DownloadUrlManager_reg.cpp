#include "engine/reflect/ClassBuilder.h"
#include "hotupdate/DownloadUrlManager.h"

namespace lumora {

void RegisterDownloadUrlManagerClasses() {
    engine::ClassRegistrar<configData> dataReg{
        "configData", [](auto& c) {
            c.Base("Object");
            c.Factory([] { return std::make_shared<configData>(); });
            c.Field("name", &configData::name);
            c.Field("index", &configData::index);
            c.Field("abName", &configData::abName);
            c.Field("url", &configData::url);
            c.Field("backUrl1", &configData::backUrl1);
            c.Field("backUrl2", &configData::backUrl2);
            c.Field("level", &configData::level);
            c.Field("show", &configData::show);
            c.Field("enabled", &configData::enabled);
            c.Field("tips", &configData::tips);
            c.Field("hot_mark", &configData::hot_mark);
            c.Field("new_mark", &configData::new_mark);
        }};

    engine::ClassRegistrar<DownloadUrlManager> reg{
        "DownloadUrlManager", [](auto& c) {
            c.Base("Object");
            c.StaticProperty("Instance", [] { return DownloadUrlManager::InstancePtr(); });
            c.Field("ctrlName", &DownloadUrlManager::ctrlName);
            c.Field("abName", &DownloadUrlManager::abName);
            c.Field("url", &DownloadUrlManager::url);
            c.Field("url1", &DownloadUrlManager::url1);
            c.Field("url2", &DownloadUrlManager::url2);
            c.Method("SetGameData", &DownloadUrlManager::SetGameData);
            c.Method("GetGameDataByName", &DownloadUrlManager::GetGameDataByName);
            c.Method("GetGameDataByABName", &DownloadUrlManager::GetGameDataByABName);
            c.Method("GetJsonString", &DownloadUrlManager::GetJsonString);
            c.Method("ClearAllGameData", &DownloadUrlManager::ClearAllGameData);
        }};
}

}  // namespace lumora
