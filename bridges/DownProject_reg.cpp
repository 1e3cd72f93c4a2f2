// The script surface of the package downloader.
#include "bridges/DownProject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

namespace lumora {

// Doc describes the entry made just before it, and its list names the parameters in call order.
void RegisterDownProjectClasses() {
    engine::ClassRegistrar<DownProject> reg{
        "DownProject", [](auto& c) {
            c.Base("MonoBehaviour")
                .Doc("Downloads a new app package and hands it to the package installer");
            c.Constructor().Doc("A new downloader, for AddComponent");
            // Begin resets this field and looks the label up again, so a value set from outside
            // lasts only until the next Begin.
            c.Field("text1", &DownProject::text1).Doc("The status text the download writes to");
            c.Field("text2", &DownProject::text2).Doc("Not used");
            c.Field("text3", &DownProject::text3).Doc("Not used");
            c.Field("file_SaveUrl", &DownProject::file_SaveUrl).Doc("Where the package is saved");
            // Returns as soon as the routine is started, before the download is done. The third
            // parameter stays in the signature although Begin ignores it.
            c.Method("Begin", &DownProject::Begin)
                .Doc("Downloads the package from the URL and installs it (always retrying)",
                     {"downFileUrl", "packageName", "bReTry"});
            c.Method("Setup", &DownProject::Setup)
                .Doc("Installs the package already in the persistent data folder",
                     {"packageName", "bReTry"});
            // Unlike Begin and Setup, this one reports its outcome to the caller.
            c.Method("InstallAPK", &DownProject::InstallAPK)
                .Doc("Starts the installer for the file; false when it cannot", {"path", "bReTry"});
        }};
}

}  // namespace lumora
