// The script surface of the package downloader.
#include "bridges/DownProject.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

namespace lumora {

void RegisterDownProjectClasses() {
    engine::ClassRegistrar<DownProject> reg{"DownProject", [](auto& c) {
                                                c.Base("MonoBehaviour");
                                                c.Constructor();
                                                c.Field("text1", &DownProject::text1);
                                                c.Field("text2", &DownProject::text2);
                                                c.Field("text3", &DownProject::text3);
                                                c.Field("file_SaveUrl", &DownProject::file_SaveUrl);
                                                c.Method("Begin", &DownProject::Begin);
                                                c.Method("Setup", &DownProject::Setup);
                                                c.Method("InstallAPK", &DownProject::InstallAPK);
                                            }};
}

}  // namespace lumora
