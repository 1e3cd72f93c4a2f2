/*
 * Describes GameManager to the reflection registry, so that its methods and fields can be reached
 * by name. One registrar takes a lambda that fills a class builder with the base, the members and
 * their help texts; a second one then registers the same type as a manager. The quoted names are
 * what callers outside C++ use: the compiler checks the member pointers beside them but not the
 * strings, so renaming a string breaks those callers without a build error.
 */
#include "core/ManagerTypes.h"
#include "engine/reflect/ClassBuilder.h"
#include "hotupdate/GameManager.h"

namespace lumora {

// Runs inside the once-only block of RegisterHotUpdateLayer, after the layers below have
// registered.
void RegisterGameManagerClasses() {
    engine::ClassRegistrar<GameManager> reg{
        "GameManager", [](auto& c) {
            // The base is named by a string, so a misspelling here still compiles.
            c.Base("Manager").Doc(
                "The hot update: reads the configuration, brings the content up to date, then "
                "starts Lua");
            c.Method("ClickTipBtnReloadSource", &GameManager::ClickTipBtnReloadSource)
                .Doc("Stops the running update and fetches the configuration again");
            // GetCurGameVersion is called without an object, so the lambda takes a GameManager
            // only to fit the shape of an instance method and ignores it.
            c.Method("GetCurGameVersion",
                     [](GameManager&, const std::string& v) {
                         return GameManager::GetCurGameVersion(v);
                     })
                .Doc(
                    "A version text as a number (\"v1.0.10\" is 1010); raises an error for other "
                    "text",
                    {"version"});
            c.Method("CheckExtractResource", &GameManager::CheckExtractResource)
                .Doc("Starts the resource update: extraction on the first run, then the download");
            // The exposed name differs from the C++ one: a call to OnDownloadDate lands in
            // StartDownload.
            c.Method("OnDownloadDate", &GameManager::StartDownload)
                .Doc("Starts the download routine");
            c.Method("OnResourceInited", &GameManager::OnResourceInited)
                .Doc("Hands over to Lua once the content is up to date");
            c.Method("GetGameConfigJsonString", &GameManager::GetGameConfigJsonString)
                .Doc("The game catalogue as JSON");
            c.Method("CheckExtractSignGameResource", &GameManager::CheckExtractSignGameResource)
                .Doc(
                    "Brings the sub-game package up to date; reports through "
                    "GlobalListener.SignGameLoadProgress and SignGameLoadState",
                    {"abName"});
            c.Method("StopDownLoadCoroutine", &GameManager::StopDownLoadCoroutine)
                .Doc("Cancels the sub-game update and deletes its list file");
            c.Method("OnSignGameLoadFailOrSucess", &GameManager::OnSignGameLoadFailOrSucess)
                .Doc("Sends GlobalListener.SignGameLoadState with the result", {"ok"});
            // Bound as a plain data member, so no GameManager method runs when it is accessed by
            // name.
            c.Field("loadingInfo", &GameManager::loadingInfo)
                .Doc("The list file of the sub-game being updated, \"\" when none");
            c.Method("ClickTipBtnDownloadDate", &GameManager::ClickTipBtnDownloadDate)
                .Doc("Does nothing; kept for scripts");
            c.Field("threadCheckPaceTime", &GameManager::threadCheckPaceTime)
                .Doc("Seconds without progress before the watchdog restarts the update");
            c.Field("threadDownFailMaxTime", &GameManager::threadDownFailMaxTime)
                .Doc("How many configuration attempts and watchdog restarts before giving up");
            c.Field("WebUrlList", &GameManager::WebUrlList)
                .Doc("The main content's base URLs, primary first");
        }};

    // Repeats the class name given above; nothing ties the two strings together, so a rename has
    // to change both.
    ManagerTypeRegistrar<GameManager> type{"GameManager"};
}

}  // namespace lumora
