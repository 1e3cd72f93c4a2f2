#pragma once

#include <string>

#include "tools/ConfigSpec.h"
#include "tools/FileUtil.h"

namespace lumora::tools {

// Writes the web configuration XML and the packaged system file from a ConfigSpec, and reads
// them back for `config show`.
class ConfigBuilder {
public:
    static constexpr const char* kSystemFile = "sysConfig.vxb";

    // The configuration XML, plain; encrypted attributes under spec.key.
    static std::string BuildXml(const ConfigSpec& spec);
    // The system file's text lines: channel, version, build, six configuration URLs.
    static std::string BuildSystemText(const ConfigSpec& spec);
    // Both files, scrambled, into outDir (spec.configFile and sysConfig.vxb).
    static void WriteTo(const ConfigSpec& spec, const fs::path& outDir);

    // A configuration XML or a system file (scrambled or plain) as readable text, encrypted
    // attributes decrypted with the key the configuration carries.
    static std::string Show(const fs::path& file);
};

}  // namespace lumora::tools
