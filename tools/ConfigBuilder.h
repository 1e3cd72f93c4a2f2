#pragma once

#include <string>

#include "tools/FileUtil.h"
#include "tools/ProjectConfig.h"

namespace lumora::tools {

// Writes the web configuration XML and the packaged system file from a ProjectConfig, and reads
// them back for `config show`.
class ConfigBuilder {
public:
    static constexpr const char* kSystemFile = "sysConfig.vxb";

    // The configuration XML, plain; encrypted attributes under config.key.
    static std::string BuildXml(const ProjectConfig& config);
    // The system file's text lines: channel, version, build, six configuration URLs.
    static std::string BuildSystemText(const ProjectConfig& config);
    // Both files, scrambled, into outDir (config.configFile and sysConfig.vxb).
    static void WriteTo(const ProjectConfig& config, const fs::path& outDir);

    // A configuration XML or a system file (scrambled or plain) as readable text, encrypted
    // attributes decrypted with the key the configuration carries.
    static std::string Show(const fs::path& file);
};

}  // namespace lumora::tools
