/*
 * Describes the game catalogue to the reflection registry, so that scripts can read and change it
 * by name. configData is registered first as the type of one entry, then DownloadUrlManager, whose
 * methods take and return such entries. Both registrars are locals of one function, so nothing is
 * registered until that function is called.
 */
#include "engine/reflect/ClassBuilder.h"
#include "hotupdate/DownloadUrlManager.h"

namespace lumora {

void RegisterDownloadUrlManagerClasses() {
    engine::ClassRegistrar<configData> dataReg{
        "configData", [](auto& c) {
            c.Base("Object").Doc(
                "One game of the catalogue: its package, content URLs and hall display flags");
            c.Factory([] { return std::make_shared<configData>(); }).Doc("An empty entry");
            // The quoted name is what reflection looks up, and the member pointer is what it
            // reads. The two are independent: a C++ member can be renamed freely while the string
            // stays, but a changed string breaks scripts that use it.
            c.Field("name", &configData::name).Doc("The game's name");
            c.Field("index", &configData::index).Doc("The game's position in the hall");
            c.Field("abName", &configData::abName).Doc("The game's package name");
            c.Field("url", &configData::url).Doc("The package's primary base URL");
            c.Field("backUrl1", &configData::backUrl1).Doc("The package's first backup base URL");
            c.Field("backUrl2", &configData::backUrl2).Doc("The package's second backup base URL");
            c.Field("level", &configData::level).Doc("The level the game needs");
            c.Field("show", &configData::show).Doc("Whether the hall shows the game");
            c.Field("enabled", &configData::enabled).Doc("Whether the game can be entered");
            c.Field("tips", &configData::tips).Doc("A tip text shown with the game");
            c.Field("hot_mark", &configData::hot_mark)
                .Doc("Whether the game carries the \"hot\" mark");
            c.Field("new_mark", &configData::new_mark)
                .Doc("Whether the game carries the \"new\" mark");
        }};

    engine::ClassRegistrar<DownloadUrlManager> reg{
        "DownloadUrlManager", [](auto& c) {
            c.Base("Object").Doc(
                "The game catalogue of the web configuration: the main content and one entry per "
                "game");
            // The getter captures nothing and asks InstancePtr() when it runs, so registering the
            // class does not itself create the catalogue.
            c.StaticProperty("Instance", [] {
                 return DownloadUrlManager::InstancePtr();
             }).Doc("The one catalogue");
            c.Field("ctrlName", &DownloadUrlManager::ctrlName)
                .Doc("The main content's controller name");
            // Not the same as configData's field of this name, which belongs to one game.
            c.Field("abName", &DownloadUrlManager::abName).Doc("The main content's package name");
            c.Field("url", &DownloadUrlManager::url)
                .Doc("The primary URL template (\"{0}\" stands for the package name)");
            c.Field("url1", &DownloadUrlManager::url1).Doc("The first backup URL template");
            c.Field("url2", &DownloadUrlManager::url2).Doc("The second backup URL template");
            // The names in braces follow the order of the C++ parameters and must be kept in step
            // with the signature.
            c.Method("SetGameData", &DownloadUrlManager::SetGameData)
                .Doc("Adds an entry, or replaces the one of that name in place", {"name", "data"});
            c.Method("GetGameDataByName", &DownloadUrlManager::GetGameDataByName)
                .Doc("The entry of this game name, or nil", {"name"});
            c.Method("GetGameDataByABName", &DownloadUrlManager::GetGameDataByABName)
                .Doc("The entry of this package name, or nil", {"abName"});
            // GameManager::GetGameConfigJsonString returns this same text.
            c.Method("GetJsonString", &DownloadUrlManager::GetJsonString)
                .Doc("Every entry as JSON, keyed by game name in catalogue order (also logged)");
            c.Method("ClearAllGameData", &DownloadUrlManager::ClearAllGameData)
                .Doc("Empties the catalogue");
        }};
}

}  // namespace lumora
