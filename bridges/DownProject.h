#pragma once

#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/MonoBehaviour.h"

namespace lumora::engine {
class Text;
}

namespace lumora {

// Downloads a new app package and hands it to the host's package installer (the new-version
// prompt of the update panel). Lives on the update panel's object.
class DownProject : public engine::MonoBehaviour {
public:
    const char* TypeName() const override { return "DownProject"; }

    std::shared_ptr<engine::Text> text1;
    std::shared_ptr<engine::Text> text2;
    std::shared_ptr<engine::Text> text3;
    std::string file_SaveUrl;

    // The retry flag given here is not passed on: the download always installs with retry true.
    void Begin(const std::string& downFileUrl, const std::string& packageName, bool bReTry);
    void Setup(const std::string& packageName, bool bReTry);
    bool InstallAPK(const std::string& path, bool bReTry);

private:
    engine::Routine Download(std::string url, std::string packageName);
    void SetStatus(const std::string& text);
};

}  // namespace lumora
